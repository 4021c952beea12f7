// The content fuzzer. Each round damages one file of a copy of the content folder (or a
// recording), plays the game on it headless for a few frames or reads it as the tools
// do, and puts the content back. A round may end clean or with the loader's content
// error; anything else is a finding, kept under --out with a note of what was damaged.
// Built with the sanitizers, a crash, a leak or undefined behaviour ends the process: the
// input of the round is then at OUT/current/. A round that runs past --round-limit
// seconds counts as a hang and ends the process too.
//
//   sneakling_fuzz --seconds 90 --seed 7 --out build/fuzz
//   sneakling_fuzz --replay tests/fuzz/regressions      the kept inputs, each must fail cleanly
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/file_write.hpp"
#include "engine/core/log.hpp"
#include "tools/fuzz/content_mutator.hpp"
#include "tools/fuzz/fuzz_round.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using Clock = std::chrono::steady_clock;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  if (std::string why = engine::WriteFileWhole(file, text); !why.empty()) throw std::runtime_error(why);
}

// What a recording looks like before the damage.
const char* kRecording =
    R"({"recording": "sneakling input", "version": 1, "frameTime": 0.016666668, "meta": {"level": 1, "seed": 1}}
{"frame": 12, "finger": 0, "phase": "down", "x": 270, "y": 240}
{"frame": 20, "finger": 0, "phase": "move", "x": 280, "y": 300}
{"frame": 40, "key": 119, "down": true}
{"frame": 41, "dt": 0.0172}
{"frame": 569, "end": "won"}
)";

int Replay(const fs::path& cases, const fs::path& content, const fs::path& out) {
  int bad = 0, n = 0;
  for (auto& entry : fs::directory_iterator(cases)) {
    if (!entry.is_directory()) continue;
    ++n;
    const std::string problem = fuzz::ReplayCase(entry.path(), content, out / "replay");
    if (!problem.empty()) {
      ++bad;
      std::printf("%s\n", problem.c_str());
    }
  }
  std::printf("fuzz replay: %d kept inputs, %d not refused cleanly\n", n, bad);
  return bad == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Sneakling content fuzzer"};
  std::string content = SNEAKLING_CONTENT_DIR;
  std::string out = "fuzz-out";
  std::string replay;
  double seconds = 60;
  double roundLimit = 60;
  std::uint64_t seed = 1;
  int frames = 90;
  app.add_option("--content", content, "The content folder to copy and damage");
  app.add_option("--out", out, "Where the work copy, the current input and findings go");
  app.add_option("--seconds", seconds, "How long to fuzz")->check(CLI::PositiveNumber);
  app.add_option("--round-limit", roundLimit, "Seconds a round may take before it counts as a hang")
      ->check(CLI::PositiveNumber);
  app.add_option("--seed", seed, "Seed of the damage");
  app.add_option("--frames", frames, "Frames played per round")->check(CLI::PositiveNumber);
  app.add_option("--replay", replay, "Replay the kept inputs of this folder instead of fuzzing");
  CLI11_PARSE(app, argc, argv);
  engine::Log::SetEcho(false);
  if (!replay.empty()) return Replay(replay, content, out);

  const fs::path work = fs::path(out) / "work";
  const fs::path current = fs::path(out) / "current";
  fuzz::CopyContent(content, work);
  std::vector<std::string> files, prefabIds;
  for (auto& e : fs::recursive_directory_iterator(work))
    if (e.is_regular_file() && e.path().extension() == ".json") {
      const std::string rel = fs::relative(e.path(), work).generic_string();
      files.push_back(rel);
      if (rel.rfind("prefabs/", 0) == 0) prefabIds.push_back(rel.substr(0, rel.size() - 5));
    }
  std::sort(files.begin(), files.end());
  std::sort(prefabIds.begin(), prefabIds.end());
  int levels = 0;
  while (fs::exists(work / "scenes" / fmt::format("Level{}.json", levels + 1))) ++levels;

  // The watchdog: a round that does not end is a hang.
  std::atomic<long long> roundStarted{0};
  std::atomic<int> roundNumber{0};
  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const long long started = roundStarted;
      const long long now = Clock::now().time_since_epoch().count();
      if (started && std::chrono::duration<double>(Clock::duration(now - started)).count() > roundLimit) {
        std::fprintf(stderr, "fuzz: round %d ran past %.0f s: a hang; its input is in %s\n", roundNumber.load(),
                     roundLimit, current.string().c_str());
        std::_Exit(3);
      }
    }
  });

  fuzz::ContentMutator mutator(seed);
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  int rounds = 0, contentErrors = 0, findings = 0;
  while (Clock::now() < deadline) {
    ++rounds;
    roundNumber = rounds;
    fs::remove_all(current);
    const bool recording = mutator.Below(8) == 0;
    const std::string rel = recording ? "recording.jsonl" : files[mutator.Below(files.size())];
    const std::string original = recording ? std::string(kRecording) : ReadText(work / rel);
    std::string damaged = original;
    std::string what;
    if (mutator.Below(5) == 0) {
      what = mutator.MutateText(damaged);
    } else if (recording) {
      // One line of the recording, damaged as a document of its own.
      std::vector<std::string> lines;
      std::istringstream in(original);
      for (std::string l; std::getline(in, l);) lines.push_back(l);
      const std::size_t i = mutator.Below(lines.size());
      json line = json::parse(lines[i]);
      what = fmt::format("line {}: {}", i + 1, mutator.MutateJson(line, "recording", prefabIds));
      lines[i] = line.dump();
      damaged.clear();
      for (auto& l : lines) damaged += l + "\n";
    } else {
      json doc = json::parse(original);
      what = mutator.MutateJson(doc, rel.substr(0, rel.size() - 5), prefabIds);
      damaged = doc.dump(1);
    }
    int level = levels > 0 ? static_cast<int>(1 + mutator.Below(static_cast<std::size_t>(levels))) : 0;
    if (rel.rfind("scenes/Level", 0) == 0) level = std::atoi(rel.c_str() + 12);
    WriteText(work / rel, damaged);
    WriteText(current / rel, damaged);
    WriteText(current / "what.txt", fmt::format("{}: {} (level {})\n", rel, what, level));
    roundStarted = Clock::now().time_since_epoch().count();
    fuzz::RoundResult r;
    if (recording)
      r = fuzz::ReadRecording(work / rel);
    else if (rel.rfind("walkthroughs/", 0) == 0)
      r = fuzz::ReadWalkthrough(work / rel);
    else
      r = fuzz::PlayLevel(work, level, frames);
    roundStarted = 0;
    if (r.kind == fuzz::RoundResult::Kind::ContentError) ++contentErrors;
    if (r.kind == fuzz::RoundResult::Kind::Finding) {
      ++findings;
      const fs::path keep = fs::path(out) / fmt::format("finding-{}", findings);
      WriteText(keep / rel, damaged);
      WriteText(keep / "what.txt", fmt::format("{}: {} (level {})\n{}\n", rel, what, level, r.message));
      std::printf("finding %d: %s: %s\n  %s\n", findings, rel.c_str(), what.c_str(), r.message.c_str());
    }
    if (recording)
      fs::remove(work / rel);
    else
      WriteText(work / rel, original);
  }
  done = true;
  watchdog.join();
  fs::remove_all(current);
  std::printf("fuzz: seed %llu, %d rounds in %.0f s, %d ended in a content error, %d clean; %d findings\n",
              static_cast<unsigned long long>(seed), rounds, seconds, contentErrors, rounds - contentErrors - findings,
              findings);
  return findings == 0 ? 0 : 1;
}
