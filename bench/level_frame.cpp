// The frame of every shipped level, headless, played through its walkthrough: steady frames
// (mean, 99th percentile), the frames in which a scene arrives, and heap allocations per
// steady frame, all from the frame profiler. Each level's profile table is printed after
// its figures.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.hpp"
#include "engine/core/log.hpp"
#include "engine/core/profiler.hpp"
#include "tools/playback/walkthrough_attempt.hpp"

namespace {

const std::filesystem::path kContent = SNEAKLING_CONTENT_DIR;
std::vector<std::string> g_reports;

void PlayLevel(benchmark::State& state, int level, std::filesystem::path file) {
  engine::Log::SetEcho(false);
  const playback::Walkthrough walkthrough = playback::LoadWalkthrough(file);
  playback::AttemptOptions options;
  options.contentDir = kContent;
  options.level = level;
  engine::Profiler::SetAllocationCounter(&bench::Allocations);
  engine::Profiler& profiler = engine::Profiler::Enable();
  profiler.Clear();
  for (auto _ : state) {
    const playback::AttemptResult r = playback::PlayWalkthrough(options, walkthrough);
    if (r.outcome != playback::AttemptResult::Outcome::Won) {
      state.SkipWithError(playback::DescribeResult(r).c_str());
      break;
    }
  }
  const engine::Profiler::Summary s = profiler.Summarize();
  state.counters["steady_mean_us"] = s.frameMeanUs;
  state.counters["steady_p99_us"] = s.frameP99Us;
  state.counters["load_max_ms"] = s.loadMaxUs / 1000;
  state.counters["allocs_per_frame"] = s.allocsPerSteadyFrame;
  state.counters["frames"] = static_cast<double>(s.steadyFrames + s.loadFrames);
  g_reports.push_back(fmt::format("Level{}\n{}", level, profiler.Report()));
  engine::Profiler::Disable();
}

}  // namespace

int main(int argc, char** argv) {
  for (int n = 1;; ++n) {
    const auto file = kContent / "walkthroughs" / fmt::format("Level{}.json", n);
    if (!std::filesystem::exists(file)) break;
    benchmark::RegisterBenchmark(fmt::format("LevelFrame/Level{}", n).c_str(), PlayLevel, n, file)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // scripts/bench --table asks for the tables in a file of their own.
  const char* to = std::getenv("SNEAKLING_BENCH_REPORTS");
  std::FILE* out = to ? std::fopen(to, "w") : stdout;
  if (!out) {
    std::fprintf(stderr, "bench_level_frame: cannot write the profile tables to %s\n", to);
    return 1;
  }
  for (const std::string& r : g_reports) std::fprintf(out, "\n%s", r.c_str());
  if (out != stdout) std::fclose(out);
  return 0;
}
