/*
 * Decides from the names of the options given which mode runs, and refuses a command line holding
 * an option that mode would not read. ChooseMode makes the choice first; RefuseIgnoredOptions then
 * holds the given names against the list Accepted keeps for that choice, and words its refusal
 * with ModeName and Hint. Names are compared as whole text, dashes included, so a list entry must
 * match the option's long name exactly. Nothing is stored between calls, and an empty string means
 * no objection throughout.
 */
#include "app/cli_modes.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace app {

// from_chars reads no sign or leading space for an unsigned type, so "-1", "+5" and " 7" fail at
// once. "12x" parses as 12 but stops short of the end, and 18446744073709551616 is out of range.
// The parsed value is dropped; only the verdict is returned.
std::string CheckSeed(const std::string& text) {
  std::uint64_t v = 0;
  const char* end = text.data() + text.size();
  const auto [stop, err] = std::from_chars(text.data(), end, v);
  if (text.empty() || err != std::errc() || stop != end)
    return fmt::format("expected a whole number from 0 to 18446744073709551615, found \"{}\"", text);
  return {};
}

namespace {

bool Has(const std::vector<std::string>& given, const char* name) {
  return std::find(given.begin(), given.end(), name) != given.end();
}

// What each mode reads besides --content and --log, which every mode takes.
std::vector<std::string> Accepted(const ModeChoice& c) {
  // Each list includes the option that selects the mode, since that name is among the given ones
  // too and would otherwise be refused. A new mode needs a case here: the empty list at the end
  // accepts nothing beyond the two common options.
  switch (c.mode) {
    case Mode::Game:
      if (c.headless) return {"--headless", "--scene", "--level", "--frames", "--seed", "--data-dir", "--profile"};
      return {"--scene", "--level", "--frames", "--screenshot", "--seed", "--data-dir", "--fullscreen", "--timing", "--window", "--profile"};
    case Mode::Scene:
      if (c.headless) return {"--headless", "--scene", "--frames", "--seed", "--data-dir", "--profile"};
      return {"--scene", "--frames", "--screenshot", "--seed", "--data-dir", "--fullscreen", "--timing", "--window", "--profile"};
    case Mode::Walkthrough:
      // --headless is listed without a test, because RefuseIgnoredOptions turns away a walkthrough
      // that lacks it before it asks for this list.
      return {"--walkthrough", "--headless", "--level", "--record", "--seed", "--data-dir", "--profile"};
    case Mode::Replay:
      // A headless replay takes no --frames, unlike the windowed one below.
      if (c.headless) return {"--replay", "--headless", "--seed", "--profile"};
      return {"--replay", "--seed", "--frames", "--screenshot", "--fullscreen", "--window", "--profile"};
    case Mode::Record:
      return {"--record", "--level", "--seed", "--data-dir", "--frames", "--screenshot", "--fullscreen", "--window", "--profile"};
    case Mode::CheckLevels:
      return {"--check-levels"};
    case Mode::PoseSheet:
      return {"--pose-sheet", "--pose-sheet-only"};
    case Mode::BuildLevels:
      return {"--build-levels"};
    case Mode::Solve:
      return {"--solve", "--out"};
    case Mode::LevelReport:
      return {"--level-report", "--out"};
    case Mode::Map:
      return {"--map", "--out"};
    case Mode::Generate:
      return {"--generate", "--zone", "--difficulty", "--seed", "--out"};
    case Mode::PlayAsHuman:
      return {"--play-as-human", "--runs", "--seed"};
  }
  return {};
}

// Chosen by the option alone, not by the mode, so each text has to make sense in whichever mode
// refuses it. Options without an entry, such as --scene, get "drop it".
std::string Hint(const std::string& option) {
  if (option == "--level") return "levels are played by the game (no --scene, or --scene Game), --walkthrough and --record";
  if (option == "--screenshot") return "screenshots need a window: drop --headless (SDL_VIDEODRIVER=offscreen needs no display)";
  if (option == "--pose-sheet-only") return "it narrows --pose-sheet FILE";
  if (option == "--record") return "record in a window, or headless with --walkthrough";
  if (option == "--fullscreen" || option == "--timing" || option == "--window") return "it is for a window: drop --headless";
  if (option == "--out") return "it names where --solve, --map, --level-report or --generate writes";
  if (option == "--zone" || option == "--difficulty") return "it is for --generate";
  if (option == "--data-dir") return "this mode works in a scratch folder and never touches saved data";
  if (option == "--frames") return "this mode runs until its attempt ends";
  if (option == "--runs") return "it counts the attempts of --play-as-human";
  if (option == "--seed") return "this mode takes no random source of its own";
  return "drop it";
}

}  // namespace

// The first match wins, so the order of the tests is the priority between modes. With --headless,
// --walkthrough and --record together the result is Walkthrough, which accepts --record as its
// output; testing --record first would break that combination. With --replay and --record the
// result is Replay, whose list then refuses --record. A scene name matters only when no mode
// option is given, and "Game" counts as the game itself.
ModeChoice ChooseMode(const std::vector<std::string>& given, const std::string& sceneName, bool headless) {
  ModeChoice c;
  c.headless = headless;
  c.sceneName = sceneName;
  if (Has(given, "--check-levels"))
    c.mode = Mode::CheckLevels;
  else if (Has(given, "--build-levels"))
    c.mode = Mode::BuildLevels;
  else if (Has(given, "--solve"))
    c.mode = Mode::Solve;
  else if (Has(given, "--level-report"))
    c.mode = Mode::LevelReport;
  else if (Has(given, "--generate"))
    c.mode = Mode::Generate;
  else if (Has(given, "--map"))
    c.mode = Mode::Map;
  else if (Has(given, "--play-as-human"))
    c.mode = Mode::PlayAsHuman;
  else if (Has(given, "--pose-sheet"))
    c.mode = Mode::PoseSheet;
  else if (Has(given, "--walkthrough"))
    c.mode = Mode::Walkthrough;
  else if (Has(given, "--replay"))
    c.mode = Mode::Replay;
  else if (Has(given, "--record"))
    c.mode = Mode::Record;
  else if (!sceneName.empty() && sceneName != "Game")
    c.mode = Mode::Scene;
  else
    c.mode = Mode::Game;
  return c;
}

// Worded to follow "does nothing in" within a refusal. The results are string literals, so the
// pointer stays valid for the whole run.
const char* ModeName(const ModeChoice& c) {
  switch (c.mode) {
    case Mode::Game: return c.headless ? "the headless game" : "the game";
    case Mode::Scene: return c.headless ? "a headless --scene run" : "a --scene window";
    case Mode::Walkthrough: return "--walkthrough";
    case Mode::Replay: return c.headless ? "a headless --replay" : "a windowed --replay";
    case Mode::Record: return "--record";
    case Mode::CheckLevels: return "--check-levels";
    case Mode::PoseSheet: return "--pose-sheet";
    case Mode::BuildLevels: return "--build-levels";
    case Mode::Solve: return "--solve";
    case Mode::LevelReport: return "--level-report";
    case Mode::Map: return "--map";
    case Mode::Generate: return "--generate";
    case Mode::PlayAsHuman: return "--play-as-human";
  }
  return "?";
}

std::string RefuseIgnoredOptions(const ModeChoice& c, const std::vector<std::string>& given) {
  // The checks for missing companions come before the list, so the user reads what the mode needs
  // rather than a complaint about one option.
  if (c.mode == Mode::Walkthrough && !c.headless)
    return "--walkthrough needs --headless (and --level N, or the stored level)";
  // ChooseMode prefers --walkthrough, so a choice of Record means that option was not given.
  if (c.mode == Mode::Record && c.headless) return "--record in a headless run needs --walkthrough and --level N";
  if (c.mode == Mode::Map && !Has(given, "--out")) return "--map needs --out FILE.png";
  if (c.mode == Mode::Generate && (!Has(given, "--zone") || !Has(given, "--out")))
    return "--generate needs --zone Z and --out FILE (and takes --difficulty D, --seed S)";
  const std::vector<std::string> accepted = Accepted(c);
  // Stops at the first option the mode does not take. For --map 3 --out m.png --seed 5, the first
  // two pass and the answer is "--seed does nothing in --map: this mode takes no random source of
  // its own".
  for (const std::string& option : given) {
    if (option == "--content" || option == "--log") continue;
    if (std::find(accepted.begin(), accepted.end(), option) != accepted.end()) continue;
    return fmt::format("{} does nothing in {}: {}", option, ModeName(c), Hint(option));
  }
  // Reached only when the mode accepts --screenshot; a headless run has already been told above
  // that it needs a window.
  if (Has(given, "--screenshot") && !Has(given, "--frames"))
    return "--screenshot needs --frames N: the picture is of the last of N frames";
  return {};
}

}  // namespace app
