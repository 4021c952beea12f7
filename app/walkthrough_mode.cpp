// --headless --walkthrough FILE [--level N] [--record FILE]: plays the walkthrough and prints
// the outcome line.
#include <fmt/format.h>

#include <cstdio>

#include "app/mode_table.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/file_write.hpp"
#include "engine/core/load_context.hpp"
#include "tools/playback/walkthrough_attempt.hpp"
#include "tools/playback/walkthrough_session.hpp"

namespace app {

namespace {

// Plays one walkthrough headless and hands back the exit code of its report. The flags are
// completed in a fixed order on a local copy: the level first, then the walkthrough path built
// from it, then the check on the recording path. A clashing recording path or a content error ends
// with code 2.
int RunWalkthrough(const AttemptFlags& flags) {
  AttemptFlags f = flags;
  try {
    if (f.level <= 0) {
      // The player's stored position, read from their data folder without changing it.
      engine::EngineOptions options;
      options.contentDir = f.contentDir;
      options.dataDir = f.dataDir;
      // This engine lives only inside the block, so it is gone before the attempt starts.
      engine::Engine probe(options);
      f.level = playback::StoredLevel(probe);
    }
    // Needs the level settled above: "auto" with level 3 becomes walkthroughs/Level3.json in the
    // content folder.
    if (f.walkthrough == "auto")
      f.walkthrough = fmt::format("{}/walkthroughs/Level{}.json", f.contentDir, f.level);
    // Compared after "auto" is expanded, so a recording aimed at the automatic file is caught too.
    if (!f.record.empty() && engine::SameFile(f.record, f.walkthrough)) {
      std::fprintf(stderr, "--record %s is the walkthrough being played; record into another file\n", f.record.c_str());
      return 2;
    }
    const playback::Walkthrough w = playback::LoadWalkthrough(f.walkthrough);
    return ReportAttempt(playback::PlayWalkthrough(AttemptOptionsOf(f), w));
  } catch (const engine::ContentError& e) {
    std::printf("content error: %s\n", e.what());
    return 2;
  }
}

}  // namespace

// A namespace-scope const is private to its file by default; extern lets other files link to this
// entry.
extern const ModeEntry kWalkthroughMode{
    nullptr, opt::kWalkthrough, Headless::Either,
    {opt::kHeadless, opt::kLevel, opt::kRecord, opt::kSeed, opt::kDataDir, opt::kProfile},
    [](const CommandLine& cl) -> std::string {
      return cl.headless ? "" : "--walkthrough needs --headless (and --level N, or the stored level)";
    },
    [](CommandLine& cl) { return RunWalkthrough(cl.attempt); }};

}  // namespace app
