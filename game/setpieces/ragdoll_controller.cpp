/*
 * Swaps two opposite setups: the animator and base collider are on while the bones are off, and
 * the reverse. Enabling always starts in the animated one.
 */
#include "game/setpieces/ragdoll_controller.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

using namespace engine;

void RagdollController::OnEnable() {
  animator.reset(gameObject().GetComponentInChildren<Animator>());
  Sleep();
}

void RagdollController::Sleep() {
  for (auto& c : colliders) c->set_enabled(false);
  for (auto& body : rigidbodies) {
    body->set_isKinematic(true);
    body->Sleep();
  }
  baseCollider->set_enabled(true);
  animator->set_enabled(true);
}

// The animator stops before the bones are simulated, so it does not compete with physics over
// their poses.
void RagdollController::WakeUp() {
  baseCollider->set_enabled(false);
  animator->set_enabled(false);
  for (auto& c : colliders) c->set_enabled(true);
  for (auto& body : rigidbodies) {
    body->set_isKinematic(false);
    body->WakeUp();
  }
  // A separate pass, so no bone is pushed until all are non-kinematic; kinematic bodies ignore
  // forces.
  for (auto& body : rigidbodies) body->AddForce(kWakeUpForce, ForceMode::Force);
}

ENGINE_REFLECT(RagdollController, "RagdollController") {
  type.base<Component>()
      .ENGINE_FIELD(rigidbodies)
      .ENGINE_FIELD(colliders)
      .ENGINE_FIELD(animator)
      .ENGINE_FIELD(baseCollider).required()
      .ENGINE_METHOD(Sleep)
      .ENGINE_METHOD(WakeUp);
}
