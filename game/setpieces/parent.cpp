/*
 * Runs the parent's part of the chain end: the event starts an animation at once and a timer that
 * may hand the body over to the ragdoll.
 */
#include "game/setpieces/parent.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/frame_streams.hpp"
#include "game/setpieces/ragdoll_controller.hpp"

using namespace engine;

void Parent::OnEnable() {
  animator.reset(gameObject().GetComponentInChildren<Animator>());
  Keep(onChainEnded->AsObservable().Subscribe([this](const rx::Unit&) { OnChainEnded(); }));
}

void Parent::OnChainEnded() {
  animator->Play("ChainEnd");
  // WakeUp switches off the ragdoll controller's animator, so an animation it drives has just
  // these two seconds to show.
  Keep(Engine::Get().Schedule(kRagdollDelay, [this] {
    // Read at the moment the timer fires, so a level may change its mind.
    if (isRagdollActive) ragdollController->WakeUp();
  }));
}

ENGINE_REFLECT(Parent, "Parent") {
  type.base<Component>()
      .ENGINE_FIELD(animator)
      .ENGINE_FIELD(onChainEnded).required()
      .ENGINE_FIELD(hand)
      .ENGINE_FIELD(ragdollController).required()
      .ENGINE_FIELD(isRagdollActive);
}
