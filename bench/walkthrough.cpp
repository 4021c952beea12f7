// How many times faster than real time a headless walkthrough attempt runs, start-up and
// the level check included: the fixture level (tests/fixtures/playback_content), and each
// shipped level with a walkthrough once content/scenes/Game.json exists.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>

#include "engine/core/log.hpp"
#include "tools/playback/walkthrough_attempt.hpp"

namespace {

// The fixtures are found relative to the content directory: /repo/content leads to
// /repo/tests/fixtures. A trailing slash would break this, since parent_path() would then only
// strip the slash.
const std::filesystem::path kContent = SNEAKLING_CONTENT_DIR;
const std::filesystem::path kFixtures = kContent.parent_path() / "tests" / "fixtures";

// The walkthrough file is parsed once, outside the loop, so the wall time covers nothing but
// PlayWalkthrough.
void PlayAttempt(benchmark::State& state, std::filesystem::path content, int level, std::filesystem::path file) {
  engine::Log::SetEcho(false);
  const playback::Walkthrough walkthrough = playback::LoadWalkthrough(file);
  playback::AttemptOptions options;
  options.contentDir = content;
  options.level = level;
  double simulated = 0, wall = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const playback::AttemptResult r = playback::PlayWalkthrough(options, walkthrough);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // An attempt that isn't won stops part-way, so its speed says nothing about the level; the run
    // reports the result as an error and sets no counters.
    if (r.outcome != playback::AttemptResult::Outcome::Won) {
      state.SkipWithError(playback::DescribeResult(r).c_str());
      return;
    }
    simulated += r.frameTime;
    frames += r.frames;
  }
  // Both sums span all iterations: 120 simulated seconds played in 0.5 s of wall time give 240.
  state.counters["x_realtime"] = simulated / wall;
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["us_per_frame"] = wall * 1e6 / static_cast<double>(frames);
}

void RegisterAll() {
  benchmark::RegisterBenchmark("Walkthrough/FixtureLevel1", PlayAttempt, kFixtures / "playback_content", 1,
                               kFixtures / "playback_Level1.json")
      ->Unit(benchmark::kMillisecond);
  if (!std::filesystem::exists(kContent / "scenes" / "Game.json")) return;
  // Levels must be numbered from 1 without gaps: if Level3.json is absent, Level4.json is not
  // registered either.
  for (int n = 1;; ++n) {
    const auto file = kContent / "walkthroughs" / fmt::format("Level{}.json", n);
    if (!std::filesystem::exists(file)) break;
    benchmark::RegisterBenchmark(fmt::format("Walkthrough/Level{}", n).c_str(), PlayAttempt, kContent, n, file)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Registration comes before the run, which only sees benchmarks already registered.
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
