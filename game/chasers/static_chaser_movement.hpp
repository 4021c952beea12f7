#pragma once
// Stands at its post while nothing is seen; a chase stops the look-around, losing the baby
// sends the chaser straight back to its post (agent off) until the finish.
#include "game/chasers/waypoint_movement.hpp"

class StaticWaypoint;

class StaticChaserMovement : public WaypointMovement {
 public:
  engine::Handle<StaticWaypoint> staticWaypoint;

  bool IsGameEnded() const { return isGameEnded; }

 protected:
  void NotDetected() override;
  void StartFollow() override;
  void OnReachedFinish(const Relayworks::Unit&) override;

 private:
  bool isGameEnded = false;
};
