/*
 * Turns the object about the world axes on each update without scaling by frame time: 2 degrees a
 * frame is 120 a second at 60 frames.
 */
#include "game/setpieces/rotate.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/transform.hpp"

using namespace engine;

void rotate::Update() { transform().Rotate(Vector3(XSpeed, YSpeed, ZSpeed), Space::World); }

ENGINE_REFLECT(rotate, "rotate") {
  type.base<Component>()
      .ENGINE_FIELD(XSpeed)
      .ENGINE_FIELD(YSpeed)
      .ENGINE_FIELD(ZSpeed);
}
