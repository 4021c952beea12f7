/*
 * Settles the pose number once at start and passes it to the animator: 1 to 12 is kept, while 0 or
 * 13 is replaced by a draw from 1 to 11.
 */
#include "game/setpieces/poses.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"

using namespace engine;

void poses::Start() {
  Random& random = Engine::Get().random();
  if (pose <= 0) pose = random.Range(1, kDrawnPoses + 1);
  if (pose > kPoseCount) pose = random.Range(1, kDrawnPoses + 1);
  gameObject().GetComponent<Animator>()->SetInteger("pose", pose);
}

ENGINE_REFLECT(poses, "poses") { type.base<Component>().ENGINE_FIELD(pose); }
