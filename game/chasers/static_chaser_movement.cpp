/*
 * Hands the chaser over between two drivers, the agent during a chase and the post's tweens
 * otherwise, so that they do not compete for one transform.
 */
#include "game/chasers/static_chaser_movement.hpp"

#include "engine/core/field_io.hpp"
#include "engine/nav/nav_agent.hpp"
#include "game/chasers/static_waypoint.hpp"

void StaticChaserMovement::StartFollow() {
  WaypointMovement::StartFollow();
  staticWaypoint->Stop();
}

void StaticChaserMovement::NotDetected() {
  isDetected = false;
  // Once the finish is reached, losing the target must not restart the tweens that OnReachedFinish
  // stopped.
  if (isGameEnded) return;
  staticWaypoint->StartWaypoint();
  agent->set_enabled(false);
}

void StaticChaserMovement::OnReachedFinish(const Relayworks::Unit& u) {
  WaypointMovement::OnReachedFinish(u);
  staticWaypoint->Stop();
  staticWaypoint->set_enabled(false);
  agent->set_enabled(false);
  isGameEnded = true;
}

ENGINE_REFLECT(StaticChaserMovement, "StaticChaserMovement") {
  type.base<WaypointMovement>().ENGINE_FIELD(staticWaypoint).required();
}
