#pragma once
// The platform door: window and GL context, input events, clock and storage folder. Sound
// output (engine/audio/output.hpp), haptics (engine/input/haptics.hpp) and HTTP
// (engine/core/http_transport.hpp) are doors of their own. The backends, the desktop's
// (engine/desktop: SDL) and the browser's (engine/web), implement all four; headless runs
// without a window.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/math/math.hpp"
#include "engine/render/render_world.hpp"

namespace engine {

struct WindowOptions {
  std::string title = "Sneakling";
  int width = 540;   // logical size; high-DPI screens get more pixels
  int height = 960;
  bool resizable = true;
  bool vsync = true;
  bool fullscreen = false;
};

class Platform {
 public:
  virtual ~Platform() = default;

  virtual bool hasGraphics() const = 0;
  // Pixels of the GL drawable (the window's size times its DPI scale).
  virtual Vector2 drawableSize() const = 0;
  // Drawable pixels at each edge that the screen's shape or system bars may cover.
  virtual ScreenInsets safeInsets() const { return {}; }
  // Reads pending events and pushes them to the engine's PlatformEvents. False once the
  // player asked to quit.
  virtual bool PumpEvents(Engine& engine) = 0;
  virtual void Present() = 0;
  virtual bool focused() const = 0;
  // True while the game must not advance at all (a browser page hidden or backgrounded);
  // the frame loop skips its frames and the clock's gap is not counted.
  virtual bool suspended() const { return false; }

  // Seconds on a monotonic clock.
  virtual double Now() const = 0;
  virtual void Sleep(double seconds) = 0;

  // Where saved data lives for this application.
  virtual std::filesystem::path StorageDir() const = 0;

  // Reads the current back buffer as RGBA rows from the bottom; false without graphics.
  virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
};

// The windowed platform of this build's backend: an SDL window on the desktop, the page's
// canvas in a browser. Throws std::runtime_error naming what could not be made.
std::unique_ptr<Platform> MakeWindowPlatform(const WindowOptions& options);

// The engine's link to its platform. Without one set, a headless backend is made.
class PlatformService final : public Service {
 public:
  explicit PlatformService(Engine& engine);
  ~PlatformService() override;
  Platform& platform() { return *platform_; }
  void Set(std::unique_ptr<Platform> platform);

 private:
  std::unique_ptr<Platform> platform_;
};

inline Platform& CurrentPlatform() { return Engine::Get().GetService<PlatformService>().platform(); }

// Writes RGBA rows (bottom to top) as a PNG; false with the reason logged.
bool WritePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace engine
