#pragma once
// Walks a closed route from the level's load until the finish or the end of the attempt:
// whenever the agent has arrived, the next waypoint in array order becomes its destination.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/events/game_event.hpp"

namespace engine {
class NavAgent;
}

class PatrolHandler : public engine::Component {
 public:
  engine::Handle<engine::NavAgent> agent;
  std::vector<engine::Handle<engine::Transform>> waypoints;  // at least one
  Relayworks::GameEventBase<>* onReachedFinish = nullptr;
  Relayworks::GameEventBase<>* onGameEnded = nullptr;
  Relayworks::GameEventBase<>* onLevelLoaded = nullptr;

  // The waypoint after the current destination.
  int WaypointIndex() const { return waypointIndex; }
  bool IsStopped() const { return isStopped; }

  void StartMove() { isStopped = false; }
  void Stop() { isStopped = true; }

  void OnEnable() override;

 private:
  void Step();
  void Move();

  int waypointIndex = 0;
  bool isStopped = false;
};
