#pragma once
// The baby's core: turns its trigger contacts into the steal, the finish, the chain start
// and the chain end; offers the two ways a chaser ends the attempt; and keeps the
// detection flag from the level's cones of vision.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/rx/disposable.hpp"
#include "game/events/game_event.hpp"

namespace engine {
class CharacterMotor;
}
namespace game {
class GameLevel;
class GameLevelSystem;
class GameManager;
}  // namespace game
class ChainReactionObject;
class ConeOfVision;
class InteractableObject;
class PlayerAnimationHandler;
class PlayerHideHandler;

class Player : public engine::Component {
 public:
  Relayworks::GameEventBase<>* onSteal = nullptr;
  Relayworks::GameEventBase<>* onReachedFinish = nullptr;
  Relayworks::GameEventBase<>* onChainStart = nullptr;
  Relayworks::GameEventBase<>* onChainEnded = nullptr;
  Relayworks::GameEventBase<>* onLevelLoaded = nullptr;
  engine::Handle<engine::Transform> hand;
  engine::Handle<engine::CharacterMotor> characterMotor;
  engine::Handle<PlayerAnimationHandler> animationHandler;
  game::GameLevelSystem* gameLevelSystem = nullptr;
  std::vector<engine::Handle<ChainReactionObject>> chainReactionObjects;
  game::GameManager* gameManager = nullptr;
  engine::Handle<PlayerHideHandler> hideHandler;

  bool IsDetected() const { return isDetected; }
  InteractableObject* GetInteractableObject() const { return interactableObject.get(); }
  bool IsStealed() const { return isStealed; }
  bool IsLevelLoaded() const { return isLevelLoaded; }
  const std::vector<engine::Handle<ConeOfVision>>& ConeOfVisions() const { return coneOfVisions; }
  game::GameLevel* CurrentLevel() const { return currentLevel; }

  // Updates IsDetected from the cones; does nothing before the level has loaded.
  void CheckDetection();
  // A chaser holds the baby at its catch point.
  void OnCaught(engine::Transform& parent);
  // The dog knocks the baby over.
  void OnFallDown();

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void ActivateChainReactionObject();
  void OnLevelLoaded();
  void Steal(engine::Collider& other);
  void ReachFinish(engine::Collider& other);
  void StartChain(engine::Collider& other);
  void EndChain();
  void StopMotor();
  static void Haptic(int kind);

  game::GameLevel* currentLevel = nullptr;
  std::vector<engine::Handle<ConeOfVision>> coneOfVisions;
  engine::Handle<InteractableObject> interactableObject;
  bool isStealed = false;
  bool isDetected = false;
  bool isLevelLoaded = false;
};
