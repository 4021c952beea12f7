#pragma once
// Which mode a command line asks for, and which options each mode takes: an option that a
// mode would ignore is refused with a message rather than silently dropped.
#include <string>
#include <vector>

namespace app {

enum class Mode { Game, Scene, Walkthrough, Replay, Record, CheckLevels, PoseSheet, BuildLevels, Solve, LevelReport, Map, PlayAsHuman, Generate };

struct ModeChoice {
  Mode mode = Mode::Game;
  bool headless = false;
  std::string sceneName;  // the --scene given, empty for none
};

// Picks the mode from the options given (names as typed, "--level" ...).
ModeChoice ChooseMode(const std::vector<std::string>& given, const std::string& sceneName, bool headless);

// Empty when every option given is one the mode uses; else one line saying which option
// the mode ignores and what to do instead.
std::string RefuseIgnoredOptions(const ModeChoice& choice, const std::vector<std::string>& given);

const char* ModeName(const ModeChoice& choice);

// Empty when `text` is a seed: a whole number from 0 to 2^64 - 1 ("-1" would wrap to the
// largest); else what was wrong.
std::string CheckSeed(const std::string& text);

}  // namespace app
