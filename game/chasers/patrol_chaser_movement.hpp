#pragma once
// Patrols its route while nothing is seen; a chase pauses the patrol, losing the baby
// resumes it.
#include "game/chasers/waypoint_movement.hpp"

class PatrolHandler;

class PatrolChaserMovement : public WaypointMovement {
 public:
  engine::Handle<PatrolHandler> patrolHandler;

 protected:
  void NotDetected() override;
  void StartFollow() override;
};
