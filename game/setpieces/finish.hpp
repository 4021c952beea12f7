#pragma once
// The finish point: shown with its off-screen pointer from the steal, hidden once reached.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/events/game_event.hpp"

namespace engine {
class GameObject;
class WaypointIndicator;
}  // namespace engine

class Finish : public engine::Component {
 public:
  engine::Handle<engine::Transform> throwPoint;
  Relayworks::GameEventBase<>* onSteal = nullptr;
  Relayworks::GameEventBase<>* onReachedFinish = nullptr;
  engine::Handle<engine::GameObject> root;
  engine::Handle<engine::WaypointIndicator> indicator;

  engine::Transform* ThrowPoint() const { return throwPoint.get(); }

  void OnEnable() override;
};
