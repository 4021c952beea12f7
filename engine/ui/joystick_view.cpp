/*
 * Shows a joystick as two discs, a base and a handle. LateUpdate() copies the stick's state into
 * the view's fields, and Draw() reads only those fields. With no stick bound, the fields keep what
 * Show() and Hide() last set.
 */
#include "engine/ui/joystick_view.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/render/texture.hpp"

namespace engine {

ENGINE_REFLECT(JoystickView, "JoystickView") {
  type.base<Graphic>()
      .ENGINE_FIELD(radius)
      .ENGINE_FIELD(handleRadius)
      .ENGINE_FIELD(handleColor)
      .ENGINE_FIELD(outlineWidth).range(0.0f, 60.0f)
      .ENGINE_FIELD(outlineColor)
      .ENGINE_FIELD(visible)
      .ENGINE_FIELD(center)
      .ENGINE_FIELD(joystick)
      .ENGINE_FIELD(direction);
}

void JoystickView::Awake() {
  circle_ = ResolveTexture(Engine::Get().assets(), "generated/circle");
  // A handle that was already set wins over the Joystick on the same object.
  if (!joystick) joystick.reset(gameObject().GetComponent<Joystick>());
}

void JoystickView::LateUpdate() {
  const Joystick* stick = joystick.get();
  if (!stick) return;
  if (!stick->held()) {
    Hide();
    return;
  }
  const JoystickState state = stick->view();
  Show(state.center, stick->Direction());
}

void JoystickView::Show(Vector2 screenCenter, Vector2 dir) {
  visible = true;
  center = screenCenter;
  direction = math::ClampMagnitude(dir, 1.0f);
}

Vector2 JoystickView::HandlePosition(float scale) const {
  // Clamped again, because direction is a public field that can be set without Show(). With radius
  // 160 and scale 0.5, full right puts the handle 80 px from the centre.
  return center + math::ClampMagnitude(direction, 1.0f) * radius * scale;
}

void JoystickView::Draw(UiBatch& batch, const UiRect&, float scale) {
  if (!visible) return;
  const float r = radius * scale, h = handleRadius * scale, rim = outlineWidth * scale;
  auto disc = [&](Vector2 at, float radius_, const Color& c) { batch.Quad({at - Vector2(radius_), at + Vector2(radius_)}, c, circle_); };
  // A rim is just a larger disc drawn first; the order of these four discs puts the handle above
  // the base.
  if (rim > 0) disc(center, r + rim, outlineColor);
  disc(center, r, color);
  const Vector2 hp = HandlePosition(scale);
  if (rim > 0) disc(hp, h + rim, outlineColor);
  disc(hp, h, handleColor);
}

}  // namespace engine
