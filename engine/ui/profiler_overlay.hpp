#pragma once
// The frame profiler on screen: F3 shows or hides a panel with the steady frame's mean and
// 99th percentile, the most expensive phases and component types, and a graph of the last
// frames. Showing it turns the profiler on. The text is rebuilt twice a second, so that
// it can be read and costs nothing the rest of the time.
#include <array>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/profiler.hpp"
#include "engine/rx/disposable.hpp"
#include "engine/ui/ui_batch.hpp"

namespace engine {

class ProfilerOverlay final : public Service {
 public:
  explicit ProfilerOverlay(Engine& engine);
  ~ProfilerOverlay() override;

  void set_shown(bool shown);
  bool shown() const { return shown_; }
  const std::string& text() const { return text_; }

 private:
  void Draw(Vector2 screen);
  void RebuildText();

  Engine& engine_;
  int overlay_ = 0;
  rx::Disposable keys_;
  bool shown_ = false;
  double lastText_ = -1;
  std::string text_;
  UiBatch batch_;
  std::array<float, Profiler::kGraphFrames> graph_{};
};

}  // namespace engine
