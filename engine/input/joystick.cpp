/*
 * Leans a FloatingStick by the finger events of the Touch facility while the joystick is enabled.
 * OnDown claims a finger and fixes the centre and scale, OnMove leans the stick, and OnUp frees
 * it; finger_ makes the last two ignore other fingers.
 */
#include "engine/input/joystick.hpp"

#include "engine/core/field_io.hpp"
#include "engine/input/touch.hpp"

namespace engine {

void FloatingStick::Press(Vector2 at, float radius) {
  held_ = true;
  center_ = at;
  direction_ = {0, 0};
  // Drag divides by the radius, so zero or less becomes 1.
  radius_ = radius > 0 ? radius : 1;
}

void FloatingStick::Drag(Vector2 to) {
  if (!held_) return;
  // With radius 150, a finger 75 pixels right of the centre gives (0.5, 0); at 300 pixels the
  // clamp holds it at (1, 0).
  direction_ = math::ClampMagnitude((to - center_) / radius_, 1.0f);
}

void FloatingStick::Steer(Vector2 direction) {
  if (!held_) return;
  direction_ = math::ClampMagnitude(direction, 1.0f);
}

void FloatingStick::Release() {
  held_ = false;
  direction_ = {0, 0};
}

JoystickState Joystick::view() const {
  JoystickState v;
  v.visible = stick_.held();
  v.center = stick_.center();
  v.handle = stick_.handle();
  v.radius = stick_.radius();
  v.handleRadius = handleRadius * scale_;
  return v;
}

void Joystick::OnEnable() {
  Touch& touch = Touch::Get();
  touch.Enlist(this);
  subscriptions_.Add(touch.fingerDown().Subscribe([this](const FingerEvent& e) { OnDown(e); }));
  subscriptions_.Add(touch.fingerMove().Subscribe([this](const FingerEvent& e) { OnMove(e); }));
  subscriptions_.Add(touch.fingerUp().Subscribe([this](const FingerEvent& e) { OnUp(e); }));
}

void Joystick::OnDisable() {
  // Also at teardown, when the touch facility may be gone already.
  if (Engine::HasCurrent())
    if (Touch* touch = Engine::Get().FindService<Touch>()) touch->Delist(this);
  // The callbacks capture this, so they must not outlive the enabled state. Letting go here also
  // covers a joystick disabled in mid-drag, which will not hear the lift.
  subscriptions_.Clear();
  stick_.Release();
  finger_ = -1;
}

void Joystick::OnDown(const FingerEvent& e) {
  if (stick_.held()) return;  // a second finger does not take the stick over
  const Touch& touch = Touch::Get();
  // On a 540 x 960 screen the scale is 0.5, so a radius of 150 becomes 75 pixels. It stays fixed
  // until the next press.
  scale_ = ReferenceScale(touch.screenSize());
  finger_ = e.id;
  if (e.id == Touch::kKeyboardFinger) {
    // The keyboard finger already leans with the keys; the stick stands at its anchor.
    stick_.Press(touch.keyboardAnchor(), radius * scale_);
    stick_.Steer(touch.keyboardDirection());
    return;
  }
  stick_.Press(e.position, radius * scale_);
}

void Joystick::OnMove(const FingerEvent& e) {
  if (e.id != finger_) return;
  if (e.id == Touch::kKeyboardFinger)
    stick_.Steer(Touch::Get().keyboardDirection());
  else
    stick_.Drag(e.position);
}

void Joystick::OnUp(const FingerEvent& e) {
  if (e.id != finger_) return;
  stick_.Release();
  finger_ = -1;
}

ENGINE_REFLECT(Joystick, "Joystick") {
  type.base<Component>().ENGINE_FIELD(radius).ENGINE_FIELD(handleRadius);
}

}  // namespace engine
