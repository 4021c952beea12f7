#pragma once
// Decides where a chaser's agent goes and how fast; the kinds add the how.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/events/game_event.hpp"

namespace engine {
class NavAgent;
}
namespace GameAssets::Scripts {
class GameConfigs;
}  // namespace GameAssets::Scripts
class Chaser;

class ChaserMovementHandler : public engine::Component {
 public:
  engine::Handle<engine::NavAgent> agent;
  GameAssets::Scripts::GameConfigs* gameConfigs = nullptr;
  Relayworks::GameEventBase<>* onGameStart = nullptr;
  Relayworks::GameEventBase<>* onGameEnded = nullptr;
  Relayworks::GameEventBase<>* onSteal = nullptr;
  Relayworks::GameEventBase<>* onReachedFinish = nullptr;
  engine::Handle<Chaser> chaser;

  void OnEnable() override;

 protected:
  virtual void OnReachedFinish(const Relayworks::Unit&) {}
  virtual void OnSteal(const Relayworks::Unit&) {}
};
