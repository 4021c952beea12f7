#pragma once
// The windowed frame loop: platform events in the Input phase, real frame times (capped
// while the window is unfocused), present, and an optional screenshot after N frames.
#include <cstdint>
#include <filesystem>
#include <functional>

#include "engine/core/engine.hpp"

namespace engine {

class Platform;

struct LoopOptions {
  int frames = -1;                      // stop after this many frames; -1 runs until quit
  std::filesystem::path screenshot;     // written after the last frame when set
  float unfocusedFps = 10.0f;
  // Called once after the first frame was presented (start-up timing).
  std::function<void()> firstFramePresented;
  // When set, frame N (the engine's count, first 1) runs for this many seconds instead of
  // the real time, and the loop waits out the rest: a replay sees the frames it recorded.
  std::function<float(std::int64_t frame)> frameTime;
};

// Returns 0, or 1 when the screenshot could not be written.
int RunLoop(Engine& engine, Platform& platform, const LoopOptions& options);

}  // namespace engine
