/*
 * Turns the object by rate times delta time: 90 degrees per second over 0.02 s gives 1.8 degrees.
 */
#include "engine/core/rotator.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"

namespace engine {

void Rotator::Update() { transform().Rotate(degreesPerSecond * Engine::Get().time().deltaTime(), Space::World); }

ENGINE_REFLECT(Rotator, "Rotator") {
  type.base<Component>().ENGINE_FIELD(degreesPerSecond);
}

}  // namespace engine
