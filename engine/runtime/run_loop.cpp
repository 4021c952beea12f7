#include "engine/runtime/run_loop.hpp"

#include <algorithm>
#include <vector>

#include "engine/input/touch.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/render_world.hpp"

namespace engine {

FrameLoop::FrameLoop(Engine& engine, Platform& platform, LoopOptions options)
    : engine_(engine), platform_(platform), options_(std::move(options)) {
  pump_ = engine.AddSystem(Phase::Input, -1000, [this] {
    if (!platform_.PumpEvents(engine_)) running_ = false;
    ShareScreenSize();
  });
  ShareScreenSize();
  last_ = platform.Now();
}

FrameLoop::~FrameLoop() { engine_.RemoveSystem(pump_); }

void FrameLoop::ShareScreenSize() {
  // The renderer and the touch facility (joystick scale, keyboard finger, click rays) both
  // work in drawable pixels, which change with resizes and high-DPI screens.
  const Vector2 size = platform_.drawableSize();
  engine_.GetService<RenderWorld>().set_screenSize(size);
  engine_.GetService<RenderWorld>().set_safeInsets(platform_.safeInsets());
  engine_.GetService<Touch>().SetScreenSize(size);
}

bool FrameLoop::Step() {
  if (!running_ || (options_.frames >= 0 && frame_ >= options_.frames)) return false;
  if (platform_.suspended()) {
    // Hidden: no frame, and the time away is not a frame's time when it comes back.
    wasSuspended_ = true;
    return true;
  }
  const double now = platform_.Now();
  // A stall (breakpoint, window drag, a page coming back) must not become one huge step.
  float dt = frame_ == 0 || wasSuspended_ ? 1.0f / 60.0f : static_cast<float>(std::min(now - last_, 0.1));
  const bool fixed = static_cast<bool>(options_.frameTime);
  if (fixed) dt = options_.frameTime(engine_.time().frameCount() + 1);
  wasSuspended_ = false;
  last_ = now;
  engine_.Frame(dt);
  const bool lastFrame = options_.frames >= 0 && frame_ + 1 == options_.frames;
  if (lastFrame && !options_.screenshot.empty()) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!platform_.ReadPixels(rgba, w, h) || !WritePng(options_.screenshot, rgba, w, h)) result_ = 1;
  }
  platform_.Present();
  if (frame_ == 0 && options_.firstFramePresented) options_.firstFramePresented();
  ++frame_;
  if (fixed) {
    // Real time keeps pace with the fixed frames, never runs ahead of them.
    platform_.Sleep(dt - (platform_.Now() - now));
  } else if (!platform_.focused() && options_.unfocusedFps > 0) {
    const double budget = 1.0 / options_.unfocusedFps - (platform_.Now() - now);
    platform_.Sleep(budget);
  }
  return running_ && (options_.frames < 0 || frame_ < options_.frames);
}

int RunLoop(Engine& engine, Platform& platform, const LoopOptions& options) {
  FrameLoop loop(engine, platform, options);
  while (loop.Step()) {
  }
  return loop.result();
}

}  // namespace engine
