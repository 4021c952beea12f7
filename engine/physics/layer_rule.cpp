/*
 * Switches off collisions between two layers named in content, once, when the component awakes.
 * Later changes to its fields are not passed on.
 */
#include "engine/physics/layer_rule.hpp"

#include <fmt/format.h>

#include "engine/core/field_io.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"

namespace engine {

ENGINE_REFLECT(IgnoreLayerCollision, "IgnoreLayerCollision") {
  type.base<Component>().ENGINE_FIELD(layerA).ENGINE_FIELD(layerB);
}

void IgnoreLayerCollision::Awake() {
  // Layers index the bits of a 32-bit mask, so numbers outside 0 to 31 are logged and leave the
  // collision matrix untouched.
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
    Log::Error(fmt::format("IgnoreLayerCollision on '{}': layers {} and {}; expected numbers 0 to 31",
                           gameObject().name(), layerA, layerB),
               &gameObject());
    return;
  }
  Physics::IgnoreLayerCollision(layerA, layerB, true);
}

}  // namespace engine
