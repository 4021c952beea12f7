#pragma once
// Leaves a figure to the physics: its animation controller goes off after a random delay.
#include "engine/core/component.hpp"

class RagDoll : public engine::Component {
 public:
  static constexpr float kMinTime = 1.0f;
  static constexpr float kMaxTime = 4.0f;

  float time = 0.0f;
  float counter = 0.0f;

  void Start() override;
  void Update() override;
};
