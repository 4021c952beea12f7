/*
 * Feeds the joystick to the character controller and keeps the speed in step with detection, steal
 * and chain. OnEnable sets the walking speed and wires the events; from game start until the
 * finish or a catch, OnUpdate runs the frame: speed, input, detection, moving flag, crawl check.
 * Detection comes back through a watcher on the player, which calls OnDetected or OnEscaped. The
 * animation handler polls the moving and crawling flags set here.
 */
#include "game/player/player_movement.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/project.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/joystick.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/character_motor.hpp"
#include "engine/physics/physics.hpp"
#include "engine/core/frame_streams.hpp"
#include "game/flow/game_configs.hpp"
#include "game/player/in_game_joystick.hpp"
#include "game/player/player.hpp"

using namespace engine;

void PlayerMovement::OnEnable() {
  Keep(onChainStarted->AsObservable().Subscribe([this](const rx::Unit&) { isChainStarted = true; }));
  const int crawling = Engine::Get().project().NameToLayer("Crawling");
  // A negative number means no such layer and must not be shifted; the mask 0 then matches
  // nothing. Layer 8, for instance, would give 1 << 8 = 256.
  crawlingMask_ = crawling >= 0 ? 1 << crawling : 0;
  speed = gameConfigs->PlayerWalkSpeed();
  characterController->MaxStableMoveSpeed = speed;
  Handle<Player> who = player;
  Keep(rx::observe_every_value_changed<bool>([who] {
         return who && who->IsDetected();
       }).Subscribe([this](const bool& detected) {
    if (detected)
      OnDetected();
    else
      OnEscaped();
  }));
  Keep(onSteal->AsObservable().Subscribe([this](const rx::Unit&) {
    isSteal = true;
    speed = gameConfigs->PlayerRunSpeed();
  }));
  // The joystick is looked up once a frame; a frame without one moves nothing.
  Keep(rx::every_update()
           .skip_until(onGameStart->AsObservable())
           .take_until(rx::merge(onReachedFinish->AsObservable(), onCaught->AsObservable()))
           .Subscribe([this](const rx::Unit&) {
             // take_until ends this stream for good: a later onGameStart does not resume it.
             if (const Joystick* stick = InGameJoystick()) OnUpdate(*stick);
           }));
}

void PlayerMovement::OnDetected() {
  speed = gameConfigs->PlayerRunSpeed();
  if (onDetected) onDetected->Raise();
}

void PlayerMovement::OnEscaped() {
  // Seen and lost before the steal, the baby goes back from running to walking speed; after a
  // steal or a chain start it keeps the speed it has.
  if (!isChainStarted && !isSteal) speed = gameConfigs->PlayerWalkSpeed();
}

void PlayerMovement::OnUpdate(const Joystick& stick) {
  // Copied before CheckDetection runs, so a speed changed by a detection found in this frame
  // reaches the controller at the next OnUpdate.
  characterController->MaxStableMoveSpeed = speed;
  HandleCharacterInput(stick);
  player->CheckDetection();
  const Vector2 dir = stick.Direction();
  isMoving = dir.x != 0.0f || dir.y != 0.0f;
  CheckTableToCrawling();
}

void PlayerMovement::HandleCharacterInput(const Joystick& stick) {
  PlayerCharacterInputs inputs;
  inputs.MoveAxisForward = stick.Vertical();
  inputs.MoveAxisRight = stick.Horizontal();
  inputs.CameraRotation = Quaternion(0, 0, 0, 0);
  characterController->SetInputs(inputs);
}

void PlayerMovement::CheckTableToCrawling() {
  const Vector3 centre = transform().position() + math::kUp * gameConfigs->CrawlingOverlapYOffset();
  const int found =
      Physics::OverlapSphereNonAlloc(centre, gameConfigs->CrawlingCheckRadius(), tableHits_, crawlingMask_);
  // The buffer holds one collider, so found tells whether there is a hit, not how many. The
  // capsule is set on both branches, which restores the standing size once nothing overlaps.
  isCrawling = found > 0;
  if (isCrawling)
    motor->SetCapsuleDimensions(kStandingRadius, gameConfigs->CrawlingCapsuleHeight(),
                                gameConfigs->CrawlingCapsuleOffset());
  else
    motor->SetCapsuleDimensions(kStandingRadius, kStandingHeight, kStandingOffset);
}

ENGINE_REFLECT(PlayerMovement, "PlayerMovement") {
  type.base<Component>()
      .ENGINE_FIELD(characterController).required()
      .ENGINE_FIELD(gameConfigs).required()
      .ENGINE_FIELD(onSteal).required()
      .ENGINE_FIELD(onGameStart).required()
      .ENGINE_FIELD(onChainStarted).required()
      .ENGINE_FIELD(onReachedFinish).required()
      .ENGINE_FIELD(onCaught).required()
      .ENGINE_FIELD(onDetected)
      .ENGINE_FIELD(player).required()
      .ENGINE_FIELD(motor).required();
}
