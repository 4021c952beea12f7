#pragma once
// The command line: every option declared once (its name, help and check), parsed into one
// CommandLine that the modes read.
#include <chrono>
#include <string>
#include <vector>

#include "app/level_modes.hpp"
#include "app/modes.hpp"

namespace CLI {
class App;
}

namespace app {

class ProfileFlag;

// The option names the mode table and the refusals use.
namespace opt {
inline constexpr const char* kHeadless = "--headless";
inline constexpr const char* kScene = "--scene";
inline constexpr const char* kFrames = "--frames";
inline constexpr const char* kScreenshot = "--screenshot";
inline constexpr const char* kSeed = "--seed";
inline constexpr const char* kDataDir = "--data-dir";
inline constexpr const char* kContent = "--content";
inline constexpr const char* kLog = "--log";
inline constexpr const char* kFullscreen = "--fullscreen";
inline constexpr const char* kWindow = "--window";
inline constexpr const char* kTiming = "--timing";
inline constexpr const char* kPrintTree = "--print-tree";
inline constexpr const char* kPoseSheet = "--pose-sheet";
inline constexpr const char* kPoseSheetOnly = "--pose-sheet-only";
inline constexpr const char* kLevel = "--level";
inline constexpr const char* kWalkthrough = "--walkthrough";
inline constexpr const char* kRecord = "--record";
inline constexpr const char* kReplay = "--replay";
inline constexpr const char* kCheckLevels = "--check-levels";
inline constexpr const char* kBuildLevels = "--build-levels";
inline constexpr const char* kSolve = "--solve";
inline constexpr const char* kLevelReport = "--level-report";
inline constexpr const char* kMap = "--map";
inline constexpr const char* kGenerate = "--generate";
inline constexpr const char* kZone = "--zone";
inline constexpr const char* kDifficulty = "--difficulty";
inline constexpr const char* kPlayAsHuman = "--play-as-human";
inline constexpr const char* kRuns = "--runs";
inline constexpr const char* kOut = "--out";
inline constexpr const char* kProfile = "--profile";
}  // namespace opt

// Everything the command line said, parsed.
struct CommandLine {
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  AttemptFlags attempt;  // content, data, seed, level, window and attempt files
  LevelFlags levels;     // the level maker's
  std::string scene;     // --scene, empty for none
  bool headless = false;
  bool printTree = false;
  bool timing = false;
  bool checkLevels = false;
  std::vector<int> window;
  std::string poseSheet, poseSheetOnly;
  std::vector<std::string> given;  // the options given, as typed ("--level" ...)
  const ProfileFlag* profile = nullptr;

  bool Has(const char* option) const;
};

// Declares every option of the executable but --profile (app/profile_flag.hpp) on `cli`.
void DeclareOptions(CLI::App& cli, CommandLine& cl);
// After parsing: fills in what the options imply and the list of options given.
void FinishParsing(const CLI::App& cli, CommandLine& cl);

// What an option is for, when the modes that read it do not say it well enough; nullptr if not.
const char* OptionHint(const std::string& option);

// Empty when `text` is a seed: a whole number from 0 to 2^64 - 1 ("-1" would wrap to the
// largest); else what was wrong.
std::string CheckSeed(const std::string& text);

}  // namespace app
