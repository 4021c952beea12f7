#pragma once
#include "engine/core/component.hpp"
#include "engine/math/math.hpp"

namespace engine {

// Turns its object about the world axes at a steady rate of scaled time.
class Rotator final : public Component {
 public:
  Vector3 degreesPerSecond{0, 90, 0};
  void Update() override;
};

}  // namespace engine
