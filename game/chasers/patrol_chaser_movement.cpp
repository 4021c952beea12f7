/*
 * Switches between pursuit and patrol: following stops the patrol handler and losing the target
 * restarts it, each time after the base class has acted.
 */
#include "game/chasers/patrol_chaser_movement.hpp"

#include "engine/core/field_io.hpp"
#include "game/chasers/patrol_handler.hpp"

void PatrolChaserMovement::StartFollow() {
  WaypointMovement::StartFollow();
  patrolHandler->Stop();
}

void PatrolChaserMovement::NotDetected() {
  WaypointMovement::NotDetected();
  patrolHandler->StartMove();
}

ENGINE_REFLECT(PatrolChaserMovement, "PatrolChaserMovement") {
  type.base<WaypointMovement>().ENGINE_FIELD(patrolHandler).required();
}
