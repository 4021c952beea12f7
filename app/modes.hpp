#pragma once
// What the attempt and window modes share: their options, the game in a window, and the
// guard a windowed or headless run starts inside.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}
namespace playback {
struct AttemptOptions;
struct AttemptResult;
}  // namespace playback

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

playback::AttemptOptions AttemptOptionsOf(const AttemptFlags& f);
// Prints the outcome line; the exit status says the outcome.
int ReportAttempt(const playback::AttemptResult& r);

// What a windowed mode keeps alive beside the engine; gone before the engine is.
using Keep = std::shared_ptr<void>;

// The game in a window, with `prepare` run on the engine before "Game" loads.
// `frameTime`, when set, gives each frame its length instead of the real time.
int RunWindow(const AttemptFlags& f, const std::string& dataDir,
              const std::function<std::string(engine::Engine&, Keep&)>& prepare,
              std::function<float(std::int64_t)> frameTime = {});

struct WindowEngine {
  std::optional<std::string> dataDir;  // the saved data, when not --data-dir's
  bool logController = true;           // the game's log switch installed
  int width = 0, height = 0;           // the window's size, when not --window's
};
// An engine on the command line's content, seed and saved data, its window open and its
// renderer made, handed to `run`.
int RunInWindow(const AttemptFlags& f, const WindowEngine& how, const std::function<int(engine::Engine&)>& run);

// Runs a mode that loads content or opens a window: bad content and a window that cannot
// open end it with their message, status 1.
int GuardedRun(const std::function<int()>& run);

}  // namespace app
