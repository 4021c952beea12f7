/*
 * Binds every option to a field of one CommandLine and completes that object once the parser has
 * filled it. The order is DeclareOptions, then the parse, then FinishParsing; before the last step
 * the list of given options and the copied fields are not ready. CLI11 keeps references to the
 * bound fields, so the CommandLine must stay at the same address and outlive the parse. OptionHint
 * stands apart and only looks up a fixed text.
 */
#include "app/command_line.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "app/whole_number.hpp"

namespace app {

// Compares by text, so any spelling equal to the long name with its dashes will do. It finds
// nothing until FinishParsing has filled `given`.
bool CommandLine::Has(const char* option) const { return std::find(given.begin(), given.end(), option) != given.end(); }

// Written in the form CLI11 expects of a validator: an empty string passes and any other text
// becomes the parse error. It sees the raw text before conversion, which is how a sign can still
// be noticed.
std::string CheckSeed(const std::string& text) {
  std::uint64_t v = 0;
  const char* end = text.data() + text.size();
  const auto [stop, err] = std::from_chars(text.data(), end, v);
  // The test for `stop` catches trailing characters: "12x" parses as 12 without an error but
  // leaves the "x" unread.
  if (text.empty() || err != std::errc() || stop != end)
    return fmt::format("expected a whole number from 0 to 18446744073709551615, found \"{}\"", text);
  return {};
}

void DeclareOptions(CLI::App& cli, CommandLine& cl) {
  AttemptFlags& a = cl.attempt;
  LevelFlags& l = cl.levels;
  // Set before the parse, so the built-in folder holds unless --content overwrites it.
  a.contentDir = SNEAKLING_CONTENT_DIR;
  cli.add_flag(opt::kHeadless, cl.headless, "Run without a window at a fixed frame time of 1/60 s");
  cli.add_option(opt::kScene, cl.scene, "Scene to show (content/scenes/NAME.json) instead of the game");
  cli.add_option(opt::kFrames, a.frames, "Number of frames to run (headless default 600; windowed: until closed)")
      ->check(WholeNumberFrom(0));
  cli.add_option(opt::kScreenshot, a.screenshot, "Write a PNG of the last frame (use with --frames)");
  cli.add_option(opt::kSeed, a.seed, "Seed of the random source")->check(CLI::Validator(CheckSeed, "SEED"));
  cli.add_option(opt::kDataDir, a.dataDir, "Folder of saved data (default: $XDG_DATA_HOME/sneakling)");
  cli.add_option(opt::kContent, a.contentDir, "Content folder");
  cli.add_flag(opt::kLog, a.keepLog, "Keep the log on for the whole run");
  cli.add_flag(opt::kFullscreen, a.fullscreen, "Start fullscreen (F11 toggles)");
  // Takes exactly two values, each checked to be at least 1, so after a successful parse the
  // vector holds either none or two.
  cli.add_option(opt::kWindow, cl.window, "Window size in logical pixels, WIDTH HEIGHT (default 540 960)")
      ->expected(2)
      ->check(WholeNumberFrom(1));
  cli.add_flag(opt::kTiming, cl.timing, "Print the time from start-up to the first presented frame");
  cli.add_flag(opt::kPrintTree, cl.printTree, "Headless: print every scene's objects, positions and rotations at the end");
  cli.add_option(opt::kPoseSheet, cl.poseSheet, "Write a PNG of every character in every state and exit");
  cli.add_option(opt::kPoseSheetOnly, cl.poseSheetOnly, "Only the rows whose \"prefabs/Name/State\" contains this");
  cli.add_option(opt::kLevel, a.level, "Level number to play (the game, --walkthrough, --record)")->check(WholeNumberFrom(1));
  cli.add_option(opt::kWalkthrough, a.walkthrough,
                 "Play a walkthrough file headless and print the outcome; \"auto\" picks the level's own");
  cli.add_option(opt::kRecord, a.record, "Write every input of the attempt to FILE (JSON lines)");
  cli.add_option(opt::kReplay, a.replay, "Play a recorded attempt back");
  cli.add_flag(opt::kCheckLevels, cl.checkLevels, "Load every level of build.json beside Game and report what is wrong");
  cli.add_flag(opt::kBuildLevels, l.build, "Build each level's scene from its file in content/levels/");
  cli.add_option(opt::kSolve, l.solve, "Find an input that wins level N, as a walkthrough")->check(WholeNumberFrom(1));
  cli.add_flag(opt::kLevelReport, l.report, "Print the difficulty table of every level");
  cli.add_option(opt::kMap, l.map, "Draw level N from above (with --out FILE.png)")->check(WholeNumberFrom(1));
  cli.add_flag(opt::kGenerate, l.generate, "Write a new level file for --zone at --difficulty (1-10) from --seed to --out");
  cli.add_option(opt::kZone, l.zone, "The zone --generate furnishes (a name in content/levels/zones.json)");
  cli.add_option(opt::kDifficulty, l.difficulty, "How hard --generate makes the level, 1 to 10");
  cli.add_option(opt::kPlayAsHuman, l.human, "Play level N with a person's thumb, --runs times (seeded by --seed)")
      ->check(WholeNumberFrom(1));
  cli.add_option(opt::kRuns, l.runs, "Attempts --play-as-human makes (default 50)")->check(WholeNumberFrom(1));
  cli.add_option(opt::kOut, l.out,
                 "Where --solve writes its walkthrough (default: printed), --map its PNG, --level-report the docs "
                 "(levels.md and its maps), or --generate its level file");
}

// Copies values that two groups of modes read from separate structs: one --seed serves both the
// attempt and the level tools, and one --headless serves both the command line and the attempt.
void FinishParsing(const CLI::App& cli, CommandLine& cl) {
  AttemptFlags& a = cl.attempt;
  cl.levels.seed = a.seed;
  a.headless = cl.headless;
  // Without --window the attempt's size is left untouched, and RunInWindow takes a size only when
  // both sides are positive.
  if (cl.window.size() == 2) {
    a.windowWidth = cl.window[0];
    a.windowHeight = cl.window[1];
  }
  // Emptied first so that a second call does not list options twice.
  cl.given.clear();
  // Walks the options in the order they were declared, not the order typed, and keeps those that
  // occurred at least once; a default value does not count. This covers options other code
  // declared on the same parser. CLI11 stores long names without dashes, so they are put back here
  // to match the opt constants.
  for (const CLI::Option* o : cli.get_options())
    if (o->count() > 0 && !o->get_lnames().empty()) cl.given.push_back("--" + o->get_lnames().front());
}

// Returns nullptr rather than a stock phrase, so the caller can tell that there is no special hint
// and must handle that case before printing.
const char* OptionHint(const std::string& option) {
  struct Hint {
    const char* option;
    const char* hint;
  };
  // The table holds pointers to literals and is built once, so a returned hint remains valid after
  // the call.
  static const Hint kHints[] = {
      {opt::kLevel, "levels are played by the game (no --scene, or --scene Game), --walkthrough and --record"},
      {opt::kPoseSheetOnly, "it narrows --pose-sheet FILE"},
      {opt::kOut, "it names where --solve, --map, --level-report or --generate writes"},
      {opt::kDataDir, "this mode works in a scratch folder and never touches saved data"},
      {opt::kRuns, "it counts the attempts of --play-as-human"},
      {opt::kSeed, "this mode takes no random source of its own"},
  };
  for (const Hint& h : kHints)
    if (option == h.option) return h.hint;
  return nullptr;
}

}  // namespace app
