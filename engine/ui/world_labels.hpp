#pragma once
// Text pinned to points of the world, drawn over each frame through the main camera: the
// pose sheet names every figure's character and state with it.
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/math/math.hpp"
#include "engine/ui/ui_batch.hpp"

namespace engine {

struct WorldLabel {
  Vector3 at{0};     // the text's top centre
  std::string text;
};

class WorldLabels {
 public:
  WorldLabels(Engine& engine, std::vector<WorldLabel> labels, float pixelSize = 18);
  ~WorldLabels();
  WorldLabels(const WorldLabels&) = delete;
  WorldLabels& operator=(const WorldLabels&) = delete;

 private:
  void Draw(Vector2 screen);

  Engine& engine_;
  std::vector<WorldLabel> labels_;
  float pixelSize_;
  int overlay_ = 0;
  UiBatch batch_;
};

}  // namespace engine
