/*
 * Exposes the light's settings to reflection and keeps the light listed in the RenderWorld service
 * while it is enabled.
 */
#include "engine/render/light.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/render_world.hpp"

namespace engine {

ENGINE_REFLECT(Light, "Light") {
  type.base<Component>()
      .ENGINE_FIELD(color)
      .ENGINE_FIELD(intensity)
      .ENGINE_FIELD(ambientColor)
      .ENGINE_FIELD(shadows)
      .ENGINE_FIELD(shadowStrength)
      .ENGINE_FIELD(shadowDistance);
}

// registered_ pairs each Add with one Remove, even if either callback runs twice in a row.
void Light::OnEnable() {
  if (!registered_) Engine::Get().GetService<RenderWorld>().Add(this);
  registered_ = true;
}

void Light::OnDisable() {
  if (registered_) Engine::Get().GetService<RenderWorld>().Remove(this);
  registered_ = false;
}

Vector3 Light::direction() const { return transform().forward(); }

}  // namespace engine
