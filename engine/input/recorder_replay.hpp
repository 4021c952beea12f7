#pragma once
// Plays a recording back: each event goes into the platform's channel in the input phase
// of the frame it was recorded for, before the touch facility delivers, so everything
// downstream sees it exactly when it saw the original.
#include "engine/core/engine.hpp"
#include "engine/input/recorder_format.hpp"

namespace engine {

class InputReplay {
 public:
  // Between the platform's own pump (order -1000) and the touch facility (order 100).
  static constexpr int kInputOrder = -500;

  InputReplay(Engine& engine, InputRecording recording);
  ~InputReplay();
  InputReplay(const InputReplay&) = delete;
  InputReplay& operator=(const InputReplay&) = delete;

  const InputRecording& recording() const { return recording_; }
  // Every event has been pushed.
  bool finished() const { return next_ >= recording_.inputs.size(); }

 private:
  void PushDue();

  Engine& engine_;
  InputRecording recording_;
  std::size_t next_ = 0;
  int system_ = 0;
};

}  // namespace engine
