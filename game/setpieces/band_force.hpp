#pragma once
// A conveyor-like zone: every body that stays inside is pushed towards world -X.
#include "engine/core/component.hpp"
#include "engine/math/math.hpp"

class BandForce : public engine::Component {
 public:
  static constexpr engine::Vector3 kForce{-15.0f, 0.0f, 0.0f};

  void OnTriggerStay(engine::Collider& other) override;
};
