#pragma once
// The browser backend: a WebGL2 context on the page's full-window canvas, its size in
// device pixels; touches as fingers (lowest free id from 1, as on the desktop), the left
// mouse button as finger 0, the keyboard as the engine's keys; the page hidden suspends the
// frames; the clock is performance.now(). The browser calls the frame loop, so nothing
// here ever sleeps.
#include <string>
#include <vector>

#include "engine/platform/events.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

class WebPlatform final : public Platform {
 public:
  // `canvas` is a CSS selector. Throws std::runtime_error when no WebGL2 context is made.
  explicit WebPlatform(std::string canvas = "#canvas");
  ~WebPlatform() override;

  bool hasGraphics() const override { return true; }
  Vector2 drawableSize() const override { return size_; }
  // The page's --safe-left/right/top/bottom (env(safe-area-inset-*) unless a page says otherwise).
  ScreenInsets safeInsets() const override { return insets_; }
  bool PumpEvents(Engine& engine) override;
  void Present() override {}
  bool focused() const override { return focused_ && !hidden_; }
  bool suspended() const override { return hidden_; }
  double Now() const override;
  void Sleep(double) override {}
  std::filesystem::path StorageDir() const override { return "/sneakling"; }
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

  // Event entry points for the html5 callbacks (CSS pixels of the canvas, top left).
  void OnTouch(int phase, long identifier, double cssX, double cssY);
  void OnMouse(int phase, double cssX, double cssY);
  void OnKey(int key, bool down);
  void OnVisibility(bool hidden) { hidden_ = hidden; }
  void OnFocus(bool focused) { focused_ = focused; }

 private:
  void Resize();
  Vector2 ToPixels(double cssX, double cssY) const;

  std::string canvas_;
  int context_ = 0;
  Vector2 size_{1.0f, 1.0f};
  Vector2 css_{1.0f, 1.0f};
  double ratio_ = 1;
  ScreenInsets insets_;
  bool hidden_ = false;
  bool focused_ = true;
  bool mouseDown_ = false;
  std::vector<std::pair<long, int>> fingers_;  // browser touch identifier, our finger id
};

}  // namespace engine
