/*
 * Turns calls from the chaser and the finish event into animator commands. OnEnable has to run
 * before the others, since it fills the animator handle they use. The idle, walk and run methods
 * write both bools, so no stale one is left set beside the new one.
 */
#include "game/chasers/chaser_animation_handler.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/frame_streams.hpp"

using namespace engine;

void ChaserAnimationHandler::OnEnable() {
  animator.reset(gameObject().GetComponentInChildren<Animator>());
  Keep(onReachedFinish->AsObservable().Subscribe([this](const rx::Unit& u) { OnReachedFinish(u); }));
}

void ChaserAnimationHandler::PlayIdleAnimation() {
  animator->SetBool("Walk", false);
  animator->SetBool("Run", false);
}

void ChaserAnimationHandler::PlayWalkAnimation() {
  animator->SetBool("Walk", true);
  animator->SetBool("Run", false);
}

void ChaserAnimationHandler::PlayRunAnimation() {
  animator->SetBool("Run", true);
  animator->SetBool("Walk", false);
}

void ChaserAnimationHandler::PlayAngryAnimation() { animator->Play("Angry"); }
void ChaserAnimationHandler::PlayCatchAnimation() { animator->Play("Catch"); }
void ChaserAnimationHandler::PlayFallAnimation() { animator->Play("Fall"); }

// Replaces the whole rotation, so pitch and roll are cleared too.
void ChaserAnimationHandler::OnReachedFinish(const rx::Unit&) {
  transform().set_eulerAngles(Vector3(0.0f, 180.0f, 0.0f));
  animator->Play("Disbelief");
}

// Readings of false, false, true, true, false give walk, run, walk. Whatever `detected` captures
// must live as long as the subscription.
void ChaserAnimationHandler::FollowDetection(std::function<bool()> detected) {
  Keep(rx::observe_every_value_changed<bool>(std::move(detected)).Subscribe([this](const bool& seen) {
    if (seen)
      PlayRunAnimation();
    else
      PlayWalkAnimation();
  }));
}

// onSteal is optional because this class never reads it; BasicChaserAnimation does.
ENGINE_REFLECT(ChaserAnimationHandler, "ChaserAnimationHandler") {
  type.base<Component>()
      .ENGINE_FIELD(onSteal)
      .ENGINE_FIELD(onReachedFinish).required()
      .ENGINE_METHOD(PlayIdleAnimation)
      .ENGINE_METHOD(PlayCatchAnimation)
      .ENGINE_METHOD(PlayFallAnimation);
}
