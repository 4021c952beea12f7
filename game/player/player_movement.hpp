#pragma once
// Drives the baby from the joystick once per frame between the start of the attempt and
// the finish or a catch: hands the axes to the character controller at walking or running
// speed, asks the player for detection, and lowers the capsule under tables.
#include <array>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/events/game_event.hpp"

namespace engine {
class CharacterController;
class CharacterMotor;
class Collider;
class Joystick;
}  // namespace engine
namespace GameAssets::Scripts {
class GameConfigs;
}  // namespace GameAssets::Scripts
class Player;

class PlayerMovement : public engine::Component {
 public:
  static constexpr float kStandingRadius = 0.5f;
  static constexpr float kStandingHeight = 2.0f;
  static constexpr float kStandingOffset = 1.0f;

  engine::Handle<engine::CharacterController> characterController;
  GameAssets::Scripts::GameConfigs* gameConfigs = nullptr;
  Relayworks::GameEventBase<>* onSteal = nullptr;
  Relayworks::GameEventBase<>* onGameStart = nullptr;
  Relayworks::GameEventBase<>* onChainStarted = nullptr;
  Relayworks::GameEventBase<>* onReachedFinish = nullptr;
  Relayworks::GameEventBase<>* onCaught = nullptr;
  Relayworks::GameEventBase<>* onDetected = nullptr;
  engine::Handle<Player> player;
  engine::Handle<engine::CharacterMotor> motor;

  bool IsMoving() const { return isMoving; }
  bool IsCrawling() const { return isCrawling; }
  bool IsSteal() const { return isSteal; }
  bool IsChainStarted() const { return isChainStarted; }
  float Speed() const { return speed; }

  void OnEnable() override;
  // The per-frame step; public so tools can drive it.
  void OnUpdate(const engine::Joystick& stick);

 private:
  void OnDetected();
  void OnEscaped();
  void HandleCharacterInput(const engine::Joystick& stick);
  void CheckTableToCrawling();

  bool isMoving = false;
  bool isCrawling = false;
  float speed = 0;
  bool isChainStarted = false;
  bool isSteal = false;
  int crawlingMask_ = 0;
  std::array<engine::Collider*, 1> tableHits_{};  // one is enough to know
};
