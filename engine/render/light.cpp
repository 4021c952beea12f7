#include "engine/render/light.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/render_world.hpp"

namespace engine {

ENGINE_REFLECT(Light, "Light") {
  type.base<Component>()
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("ambientColor", &Light::ambientColor)
      .field("shadows", &Light::shadows)
      .field("shadowStrength", &Light::shadowStrength)
      .field("shadowDistance", &Light::shadowDistance);
}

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
