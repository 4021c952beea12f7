#pragma once
// A parent or the dog: catches a "Player" collider that enters its catch volume (the
// attempt is lost), and once the chase has started trips over the first table its base
// volume runs into, lying 4.1 s with its agent and catch volume off.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/events/game_event.hpp"

namespace engine {
class Collider;
class NavAgent;
class Rigidbody;
}  // namespace engine
namespace NookGame {
class GameManager;
}  // namespace NookGame
class ChaserAnimationHandler;
class Player;

class Chaser : public engine::Component {
 public:
  static constexpr double kFallSeconds = 4.1;

  Relayworks::GameEventBase<>* onReachedFinish = nullptr;
  Relayworks::GameEventBase<>* onSteal = nullptr;
  Relayworks::GameEventBase<>* onCaught = nullptr;
  Relayworks::GameEventBase<>* onGameEnded = nullptr;
  engine::Handle<engine::NavAgent> agent;
  NookGame::GameManager* gameManager = nullptr;
  engine::Handle<ChaserAnimationHandler> animationHandler;
  engine::Handle<engine::Rigidbody> catchRigidbody;
  engine::Handle<engine::Rigidbody> baseRigidbody;
  bool isDog = false;

  bool CanMove() const { return canMove; }
  bool IsChaseStarted() const { return isChaseStarted; }
  engine::Transform* CatchPointTransform() const { return catchPoint.get(); }
  Player* TargetPlayer() const { return player.get(); }

  void OnEnable() override;

 protected:
  // The catch.
  virtual void TriggerEnter(engine::Collider& collider);
  virtual void OnReachedFinish(const Relayworks::Unit&);
  virtual void OnSteal(const Relayworks::Unit&);
  virtual void OnCatch();

  engine::Handle<engine::Transform> catchPoint;
  engine::Handle<Player> player;
  bool isChaseStarted = false;
  bool canMove = true;
  // Set by the end of the attempt or the finish: nothing may switch the agent on again.
  bool isOver_ = false;

 private:
  void OnTriggerTable(engine::Collider& collider);
  void GetUp();
  engine::Collider* CatchCollider() const;
};
