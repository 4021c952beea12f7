/*
 * Gives the base handler a predicate to follow; it captures a copy of the handle, and an empty
 * handle counts as not detected.
 */
#include "game/chasers/static_chaser_animation.hpp"

#include "engine/core/field_io.hpp"
#include "game/chasers/static_chaser_movement.hpp"

void StaticChaserAnimation::OnEnable() {
  ChaserAnimationHandler::OnEnable();
  engine::Handle<StaticChaserMovement> movement = staticChaserMovement;
  FollowDetection([movement] { return movement && movement->IsDetected(); });
}

ENGINE_REFLECT(StaticChaserAnimation, "StaticChaserAnimation") {
  type.base<ChaserAnimationHandler>().ENGINE_FIELD(staticChaserMovement);
}
