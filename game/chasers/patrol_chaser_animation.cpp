/*
 * Picks the gait by giving FollowDetection a predicate over the movement's detection state.
 */
#include "game/chasers/patrol_chaser_animation.hpp"

#include "engine/core/field_io.hpp"
#include "game/chasers/patrol_chaser_movement.hpp"

void PatrolChaserAnimation::OnEnable() {
  ChaserAnimationHandler::OnEnable();
  // The predicate captures this copy, and an empty handle reads as not detected, so the chaser
  // walks.
  engine::Handle<PatrolChaserMovement> movement = patrolChaserMovement;
  FollowDetection([movement] { return movement && movement->IsDetected(); });
}

ENGINE_REFLECT(PatrolChaserAnimation, "PatrolChaserAnimation") {
  type.base<ChaserAnimationHandler>().ENGINE_FIELD(patrolChaserMovement);
}
