#pragma once
// The executable's modes beyond showing a scene: level attempts played from a walkthrough
// or a recording, recording a played attempt, and the level check. Each returns the exit
// status.
#include <cstdint>
#include <functional>
#include <string>

namespace app {

struct AttemptFlags {
  std::string contentDir;
  std::string dataDir;  // the window's saved data; tool runs always use a scratch folder
  std::uint64_t seed = 1;
  int level = 0;        // 0: the stored level position
  std::string walkthrough;
  std::string record;
  std::string replay;
  bool headless = false;
  bool keepLog = false;
  bool fullscreen = false;
  int windowWidth = 0, windowHeight = 0;  // 0: the platform's default size
  int frames = -1;      // windowed: stop after this many frames (-1: until closed)
  std::string screenshot;  // windowed: a PNG of the last frame
  std::function<void()> firstFramePresented;  // windowed: start-up timing
};

// The game in a window at --level N (or the stored level), with the player's saved data.
int RunGameWindow(const AttemptFlags& flags);

// Headless: --level N --walkthrough FILE [--record FILE]; prints the outcome line.
int RunWalkthrough(const AttemptFlags& flags);
// --replay FILE [--headless]: headless prints the outcome line; in a window it shows it.
int RunReplay(const AttemptFlags& flags);
// --record FILE in a window: the game at the stored (or --level) level, every input written.
int RunRecordedWindow(const AttemptFlags& flags);
// --check-levels: one line per unsound level; 0 when every level is sound.
int RunLevelCheck(const std::string& contentDir);

}  // namespace app
