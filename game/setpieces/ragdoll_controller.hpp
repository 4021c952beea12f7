#pragma once
// Switches a character between animated (one base collider, bones frozen) and ragdoll
// (bone colliders on, bones simulated and pushed).
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/math.hpp"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

class RagdollController : public engine::Component {
 public:
  // Every bone gets the same push, whatever its mass: light bones fly further.
  static constexpr engine::Vector3 kWakeUpForce{0.0f, -1500.0f, 750.0f};

  std::vector<engine::Handle<engine::Rigidbody>> rigidbodies;
  std::vector<engine::Handle<engine::Collider>> colliders;
  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::Collider> baseCollider;

  void OnEnable() override;

  void Sleep();
  void WakeUp();
};
