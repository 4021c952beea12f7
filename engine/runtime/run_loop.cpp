#include "engine/runtime/run_loop.hpp"

#include <vector>

#include "engine/input/touch.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/render_world.hpp"

namespace engine {

int RunLoop(Engine& engine, Platform& platform, const LoopOptions& options) {
  bool running = true;
  // The renderer and the touch facility (joystick scale, keyboard finger, click rays) both
  // work in drawable pixels, which change with resizes and high-DPI screens.
  auto shareScreenSize = [&] {
    const Vector2 size = platform.drawableSize();
    engine.GetService<RenderWorld>().set_screenSize(size);
    engine.GetService<Touch>().SetScreenSize(size);
  };
  const int pump = engine.AddSystem(Phase::Input, -1000, [&] {
    if (!platform.PumpEvents(engine)) running = false;
    shareScreenSize();
  });
  shareScreenSize();
  int result = 0;
  double last = platform.Now();
  for (int frame = 0; running && (options.frames < 0 || frame < options.frames); ++frame) {
    const double now = platform.Now();
    // A stall (breakpoint, window drag) must not become one huge step.
    float dt = frame == 0 ? 1.0f / 60.0f : static_cast<float>(std::min(now - last, 0.1));
    last = now;
    const bool fixed = static_cast<bool>(options.frameTime);
    if (fixed) dt = options.frameTime(engine.time().frameCount() + 1);
    engine.Frame(dt);
    const bool lastFrame = options.frames >= 0 && frame + 1 == options.frames;
    if (lastFrame && !options.screenshot.empty()) {
      std::vector<std::uint8_t> rgba;
      int w = 0, h = 0;
      if (!platform.ReadPixels(rgba, w, h) || !WritePng(options.screenshot, rgba, w, h)) result = 1;
    }
    platform.Present();
    if (frame == 0 && options.firstFramePresented) options.firstFramePresented();
    if (fixed) {
      // Real time keeps pace with the fixed frames, never runs ahead of them.
      platform.Sleep(dt - (platform.Now() - now));
    } else if (!platform.focused() && options.unfocusedFps > 0) {
      const double budget = 1.0 / options.unfocusedFps - (platform.Now() - now);
      platform.Sleep(budget);
    }
  }
  engine.RemoveSystem(pump);
  return result;
}

}  // namespace engine
