/*
 * Draws a delay of 1 to 4 seconds at start, replacing any loaded value, then sums frame times and
 * disables the animator once the sum exceeds the delay.
 */
#include "game/setpieces/rag_doll.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"

using namespace engine;

void RagDoll::Start() { time = Engine::Get().random().Range(kMinTime, kMaxTime); }

void RagDoll::Update() {
  counter += Engine::Get().time().deltaTime();
  if (counter > time) gameObject().GetComponent<Animator>()->set_enabled(false);
}

ENGINE_REFLECT(RagDoll, "RagDoll") {
  type.base<Component>().ENGINE_FIELD(time).ENGINE_FIELD(counter);
}
