#pragma once
// The desktop backend on SDL2: a resizable, high-DPI aware window with a GL 3.3 core
// context (GLES 3.0 where that is all there is), mouse as finger 0, touch screens as real
// fingers, keyboard as the engine's keys, F11 fullscreen. With SDL_VIDEODRIVER=offscreen it runs
// on Mesa's EGL without a display.
#include <SDL.h>

#include <map>

#include "engine/platform/platform.hpp"

namespace engine {

class SdlPlatform final : public Platform {
 public:
  // Throws std::runtime_error naming what SDL could not make.
  explicit SdlPlatform(const WindowOptions& options);
  ~SdlPlatform() override;

  bool hasGraphics() const override { return true; }
  Vector2 drawableSize() const override;
  bool PumpEvents(Engine& engine) override;
  void Present() override;
  bool focused() const override { return focused_; }
  double Now() const override;
  void Sleep(double seconds) override;
  std::filesystem::path StorageDir() const override;
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

  void ToggleFullscreen();
  bool isGles() const { return gles_; }

 private:
  Vector2 ToPixels(int x, int y) const;

  SDL_Window* window_ = nullptr;
  SDL_GLContext gl_ = nullptr;
  bool focused_ = true;
  bool gles_ = false;
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
