#pragma once
// The executable's modes, in one table: which option picks each mode, which options it reads,
// what it needs before it starts and how it runs. The refusals (an option a mode would ignore,
// two modes at once) and the dispatch are read from it; every mode is a file of app/.
#include <string>
#include <vector>

#include "app/command_line.hpp"

namespace app {

// Whether a mode runs with --headless, without it, or either way.
enum class Headless { Either, Only, Never };

struct ModeEntry {
  const char* name;     // as a refusal names it: "--solve", "the headless game"
  const char* trigger;  // the option that picks it; nullptr for the game itself
  Headless headless = Headless::Either;
  std::vector<const char*> takes;  // options it reads besides its trigger, --content and --log
  // Empty when the command line has what the mode needs before it starts; else what is missing.
  std::string (*needs)(const CommandLine&) = nullptr;
  int (*run)(CommandLine&) = nullptr;
  // Picked by its trigger only when this holds too (a --scene other than the game's).
  bool (*picks)(const CommandLine&) = nullptr;
};

// Every mode, the first whose trigger is given winning.
const std::vector<const ModeEntry*>& Modes();

// The mode a parsed command line asks for.
const ModeEntry& ChooseMode(const CommandLine& cl);

// Empty when every option given is one the mode reads and it has what it needs; else one
// line saying what is wrong and what to do instead.
std::string Refusal(const ModeEntry& mode, const CommandLine& cl);

// The modes, each defined in its own file.
extern const ModeEntry kCheckLevelsMode, kBuildLevelsMode, kSolveMode, kLevelReportMode, kGenerateMode, kMapMode,
    kPlayAsHumanMode, kPoseSheetMode, kWalkthroughMode, kHeadlessReplayMode, kWindowedReplayMode, kRecordMode,
    kHeadlessSceneMode, kSceneWindowMode, kHeadlessGameMode, kGameWindowMode;

}  // namespace app
