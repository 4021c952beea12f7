#pragma once
// Spins its object by fixed angles every frame: the spin follows the frame rate.
#include "engine/core/component.hpp"

class rotate : public engine::Component {
 public:
  float XSpeed = 2.0f;
  float YSpeed = 2.0f;
  float ZSpeed = 2.0f;

  void Update() override;
};
