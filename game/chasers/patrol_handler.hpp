#pragma once
// Walks a closed route from the level's load until the finish or the end of the attempt:
// whenever the agent has arrived, the next waypoint in order becomes its destination. The
// waypoints are the children of `route`, in order (what the level builder writes), or, in a
// hand-made scene whose patrols share waypoint objects, the list `waypoints`.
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
  engine::Handle<engine::Transform> route;
  std::vector<engine::Handle<engine::Transform>> waypoints;  // at least one; from `route` when it is set
  Relayworks::GameEventBase<>* onReachedFinish = nullptr;
  Relayworks::GameEventBase<>* onGameEnded = nullptr;
  Relayworks::GameEventBase<>* onLevelLoaded = nullptr;

  // The waypoint after the current destination.
  int WaypointIndex() const { return waypointIndex_; }
  bool IsStopped() const { return isStopped_; }

  void StartMove() { isStopped_ = false; }
  void Stop() { isStopped_ = true; }

  void Awake() override;
  void OnEnable() override;

 private:
  void Step();
  void Move();

  int waypointIndex_ = 0;
  bool isStopped_ = false;
};
