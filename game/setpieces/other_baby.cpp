/*
 * Looks up the animator among the object and its children on enable, replacing any wired one, and
 * plays a fixed state on request.
 */
#include "game/setpieces/other_baby.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"

using namespace engine;

void OtherBaby::OnEnable() { animator.reset(gameObject().GetComponentInChildren<Animator>()); }

void OtherBaby::PlaySecondAnimation() { animator->Play("Second"); }

ENGINE_REFLECT(OtherBaby, "OtherBaby") {
  type.base<Component>()
      .ENGINE_FIELD(animator)
      .ENGINE_METHOD(PlaySecondAnimation);
}
