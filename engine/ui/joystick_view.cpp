#include "engine/ui/joystick_view.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/render/texture.hpp"

namespace engine {

ENGINE_REFLECT(JoystickView, "JoystickView") {
  type.base<Graphic>()
      .field("radius", &JoystickView::radius)
      .field("handleRadius", &JoystickView::handleRadius)
      .field("handleColor", &JoystickView::handleColor)
      .field("visible", &JoystickView::visible)
      .field("center", &JoystickView::center)
      .field("direction", &JoystickView::direction);
}

void JoystickView::Awake() { circle_ = ResolveTexture(Engine::Get().assets(), "generated/circle"); }

void JoystickView::Show(Vector2 screenCenter, Vector2 dir) {
  visible = true;
  center = screenCenter;
  direction = math::ClampMagnitude(dir, 1.0f);
}

Vector2 JoystickView::HandlePosition(float scale) const {
  return center + math::ClampMagnitude(direction, 1.0f) * radius * scale;
}

void JoystickView::Draw(UiBatch& batch, const UiRect&, float scale) {
  if (!visible) return;
  const float r = radius * scale, h = handleRadius * scale;
  batch.Quad({center - Vector2(r), center + Vector2(r)}, color, circle_);
  const Vector2 hp = HandlePosition(scale);
  batch.Quad({hp - Vector2(h), hp + Vector2(h)}, handleColor, circle_);
}

}  // namespace engine
