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

// The loop one frame at a time, for platforms whose frames are called by someone else (a
// browser's animation frames). While the platform is suspended, steps run no frame.
class FrameLoop {
 public:
  FrameLoop(Engine& engine, Platform& platform, LoopOptions options);
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // Runs one frame; false once the loop is over (quit asked, or the frame count reached).
  bool Step();
  // 0, or 1 when the screenshot could not be written.
  int result() const { return result_; }
  int frames() const { return frame_; }

 private:
  void ShareScreenSize();

  Engine& engine_;
  Platform& platform_;
  LoopOptions options_;
  int pump_ = 0;
  bool running_ = true;
  bool wasSuspended_ = false;
  int frame_ = 0;
  int result_ = 0;
  double last_ = 0;
};

// Runs the loop to its end. Returns 0, or 1 when the screenshot could not be written.
int RunLoop(Engine& engine, Platform& platform, const LoopOptions& options);

}  // namespace engine
