/*
 * Turns the object about the world axes; the speeds are amounts per Update call, so 2 adds up to
 * 120 over 60 calls.
 */
#include "game/setpieces/rotate.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/transform.hpp"

using namespace engine;

void rotate::Update() { transform().Rotate(Vector3(XSpeed, YSpeed, ZSpeed), Space::World); }

ENGINE_REFLECT(rotate, "rotate") {
  type.base<Component>()
      .ENGINE_FIELD(XSpeed).range(-3600, 3600)
      .ENGINE_FIELD(YSpeed).range(-3600, 3600)
      .ENGINE_FIELD(ZSpeed).range(-3600, 3600);
}
