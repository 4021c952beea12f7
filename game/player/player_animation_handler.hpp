#pragma once
// Drives the baby's animation controller from the movement and detection flags, and plays
// the throw at the finish (spine turned by tweens, object released halfway) and the clap.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/events/game_event.hpp"

namespace engine {
class Animator;
}
namespace game {
class GameConfigs;
}
class Player;
class PlayerMovement;

class PlayerAnimationHandler : public engine::Component {
 public:
  static constexpr double kClapDelay = 2.0;

  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::Transform> spine;
  engine::Vector3 throwAngleBegin{0.0f};
  engine::Vector3 throwAngleEnd{0.0f};
  engine::Vector3 defaultThrowAngle{0.0f};
  engine::Handle<Player> player;
  engine::Handle<PlayerMovement> playerMovement;
  game::GameConfigs* gameConfigs = nullptr;
  Relayworks::GameEventBase<>* onSteal = nullptr;
  Relayworks::GameEventBase<>* onChainEnded = nullptr;

  bool IsSteal() const { return isSteal; }

  void OnThrow();
  void PlayClap();
  void PlayFallDownAnimation();

  void OnEnable() override;

 private:
  void CheckMovement();
  void PlayRunAnimation();
  void PlayWalkAnimation();
  void PlayIdleAnimation();

  bool isSteal = false;
};
