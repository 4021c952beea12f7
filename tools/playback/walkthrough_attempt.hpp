#pragma once
// One headless level attempt from start-up to its end: the stored level position is set so
// that the persistent scene "Game" opens level N, input comes from a walkthrough or from a
// recording, and the attempt ends at the first won or lost announcement of the game
// manager, or runs out of time. A run is a pure function of content, seed and input: the
// frame time is fixed (or the recording's), the random source seeded, the saved data fresh.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/input/recorder_format.hpp"
#include "engine/math/math.hpp"
#include "tools/levels/level_scene.hpp"
#include "tools/playback/walkthrough.hpp"

namespace playback {

struct AttemptOptions {
  std::filesystem::path contentDir = SNEAKLING_CONTENT_DIR;
  std::uint64_t seed = 1;
  int level = 1;  // 1-based over the whole game, as the scene names count
  float frameTime = 1.0f / 60.0f;
  std::filesystem::path record;  // when set, every input is written there
  bool keepLog = false;          // otherwise the log goes off after the first scene, as in the game
};

struct AttemptResult {
  enum class Outcome { Won, Lost, TimedOut, ContentError };
  Outcome outcome = Outcome::TimedOut;
  int level = 0;
  std::int64_t frames = 0;  // the frame of the announcement, or the last frame run
  double gameTime = 0;      // scaled game time at the end
  double frameTime = 0;     // unscaled time run, for speed figures
  std::optional<engine::Vector3> baby;  // where the baby was at the end
  std::string message;      // the loader's message, or why it timed out
};

// The ids under which the game's content keeps the level position and the game state.
inline constexpr const char* kLevelSystemAsset = "assets/GameLevelSystem";
inline constexpr const char* kGameManagerAsset = "assets/GameManager";
// Frames a recording's attempt may run past its last input before it counts as timed out.
inline constexpr float kReplaySettleSeconds = 10.0f;
// Level numbers a recording's header may name.
inline constexpr std::uint64_t kMaxLevelNumber = levels::kMaxLevelNumber;

// The level a recording was made in, from its header's meta; 0 with `problem` set, naming
// the file and the field, when the header does not name a usable one.
int RecordedLevel(const engine::InputRecording& recording, std::string& problem);
// The seed it was made with, `otherwise` when the header has none; `problem` set when the
// seed is no whole number from 0 to 2^64 - 1 (-1 or 1.5 would play another attempt).
std::uint64_t RecordedSeed(const engine::InputRecording& recording, std::uint64_t otherwise, std::string& problem);

AttemptResult PlayWalkthrough(const AttemptOptions& options, const Walkthrough& walkthrough);
// Level and seed come from the recording's header; `options` gives the content.
AttemptResult PlayRecording(AttemptOptions options, const engine::InputRecording& recording);

// "won Level1 in 9.483 s of game time (569 frames), baby at (0.00, 0.00, -5.71)", or
// "timed out Level1 ...: why", or "content error: message".
std::string DescribeResult(const AttemptResult& result);
// 0 won, 1 lost, 2 timed out or bad content.
int ExitStatus(const AttemptResult& result);
const char* OutcomeName(AttemptResult::Outcome outcome);

}  // namespace playback
