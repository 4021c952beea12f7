/*
 * Picks the animation from polled flags and runs the scripted throw and clap. OnEnable watches the
 * moving, crawling and detection values; a change of moving or detection goes through
 * CheckMovement, which sets the isRunning and isWalking bools. The steal is latched in isSteal, so
 * moving means running from then on. OnThrow takes the spine away from the animator for three
 * tweens, and PlayClap gives it back.
 */
#include "game/player/player_animation_handler.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/frame_streams.hpp"
#include "engine/tween/tweens.hpp"
#include "game/flow/game_configs.hpp"
#include "game/player/player.hpp"
#include "game/player/player_movement.hpp"
#include "game/setpieces/interactable_object.hpp"

using namespace engine;

void PlayerAnimationHandler::OnEnable() {
  Keep(onSteal->AsObservable().Subscribe([this](const rx::Unit&) {
    isSteal = true;
    // Called directly because the watchers below react to a change of their own value, and neither
    // moving nor detection need change at the steal.
    PlayRunAnimation();
  }));
  // The samplers copy the handle and test it first, so a movement component that is gone reads as
  // false.
  Handle<PlayerMovement> movement = playerMovement;
  Keep(rx::observe_every_value_changed<bool>([movement] {
         return movement && movement->IsMoving();
       }).Subscribe([this](const bool&) { CheckMovement(); }));
  Keep(rx::observe_every_value_changed<bool>([movement] {
         return movement && movement->IsCrawling();
       }).Subscribe([this](const bool& crawling) { animator->SetBool("isCrawling", crawling); }));
  Handle<Player> who = player;
  Keep(rx::observe_every_value_changed<bool>([who] { return who && who->IsDetected(); }).Subscribe([this](const bool&) {
    CheckMovement();
  }));
  Keep(onChainEnded->AsObservable().Subscribe([this](const rx::Unit&) { PlayIdleAnimation(); }));
  Keep(onChainEnded->AsObservable().delay(kClapDelay).Subscribe([this](const rx::Unit&) { PlayClap(); }));
}

// Walking unseen with nothing stolen gives isWalking. When a cone then sees the baby, moving stays
// true, IsDetected turns true, and the same check switches to isRunning.
void PlayerAnimationHandler::CheckMovement() {
  const bool moving = playerMovement->IsMoving();
  if (!moving)
    PlayIdleAnimation();
  else if (isSteal || player->IsDetected())
    PlayRunAnimation();
  else
    PlayWalkAnimation();
}

void PlayerAnimationHandler::PlayRunAnimation() {
  animator->SetBool("isRunning", true);
  animator->SetBool("isWalking", false);
}

void PlayerAnimationHandler::PlayWalkAnimation() {
  animator->SetBool("isRunning", false);
  animator->SetBool("isWalking", true);
}

void PlayerAnimationHandler::PlayIdleAnimation() {
  animator->SetBool("isRunning", false);
  animator->SetBool("isWalking", false);
}

void PlayerAnimationHandler::OnThrow() {
  const float d = gameConfigs->ThrowDuration();
  animator->set_enabled(false);
  Transform& bone = *spine;
  // Three turns of d seconds, each started by the end of the one before: with d = 0.2 the object's
  // OnThrow runs at 0.2 s and the clap starts at 0.6 s.
  tween::RotateLocal(bone, throwAngleBegin, d).OnComplete([this, &bone, d] {
    player->GetInteractableObject()->OnThrow();
    tween::RotateLocal(bone, throwAngleEnd, d).OnComplete([this, &bone, d] {
      tween::RotateLocal(bone, defaultThrowAngle, d).OnComplete([this] { PlayClap(); });
    });
  });
}

void PlayerAnimationHandler::PlayClap() {
  transform().set_eulerAngles(Vector3(0.0f, 180.0f, 0.0f));
  // OnThrow leaves the animator disabled, so it has to be on again before Play.
  animator->set_enabled(true);
  animator->Play("Clap");
}

void PlayerAnimationHandler::PlayFallDownAnimation() { animator->Play("FallDown"); }

ENGINE_REFLECT(PlayerAnimationHandler, "PlayerAnimationHandler") {
  type.base<Component>()
      .ENGINE_FIELD(animator).required()
      .ENGINE_FIELD(spine)
      .ENGINE_FIELD(throwAngleBegin)
      .ENGINE_FIELD(throwAngleEnd)
      .ENGINE_FIELD(defaultThrowAngle)
      .ENGINE_FIELD(player).required()
      .ENGINE_FIELD(playerMovement).required()
      .ENGINE_FIELD(gameConfigs).required()
      .ENGINE_FIELD(onSteal).required()
      .ENGINE_FIELD(onChainEnded).required()
      .ENGINE_METHOD(OnThrow)
      .ENGINE_METHOD(PlayClap)
      .ENGINE_METHOD(PlayFallDownAnimation);
}
