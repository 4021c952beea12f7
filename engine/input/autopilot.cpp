#include "engine/input/autopilot.hpp"

#include <cmath>

#include "engine/input/joystick.hpp"
#include "engine/input/touch.hpp"

namespace engine {

Vector2 Autopilot::StickToward(const Vector3& from, const Vector3& to, float referenceYawDegrees) {
  const float dx = to.x - from.x, dz = to.z - from.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  if (length < 1e-6f) return {0, 0};
  // The movement turns the stick's right and up by the yaw; undo that turn.
  const float t = referenceYawDegrees * math::kDeg2Rad;
  const float c = std::cos(t), s = std::sin(t);
  return Vector2(dx * c - dz * s, dx * s + dz * c) / length;
}

Vector2 Autopilot::anchor() const {
  const Vector2 screen = engine_.GetService<Touch>().screenSize();
  return {screen.x * 0.5f, screen.y * 0.25f};
}

float Autopilot::StickReach() const {
  const Touch& touch = engine_.GetService<Touch>();
  const float scale = ReferenceScale(touch.screenSize());
  const Joystick* stick = touch.joystick();
  // Without a joystick nothing reads the deflection; any reach will do.
  return (stick ? stick->radius : 150.0f) * scale;
}

void Autopilot::Steer(Vector2 deflection) {
  if (!down_) {
    landed_ = last_ = anchor();
    down_ = true;
    Push(FingerEvent::Phase::Down, landed_);
  }
  const Vector2 at = landed_ + math::ClampMagnitude(deflection, 1.0f) * StickReach();
  if (at == last_) return;  // the touch facility drops still moves anyway; keep recordings short
  last_ = at;
  Push(FingerEvent::Phase::Move, at);
}

void Autopilot::Lift() {
  if (!down_) return;
  down_ = false;
  Push(FingerEvent::Phase::Up, last_);
}

void Autopilot::Tap(Vector2 at) {
  Lift();
  Push(FingerEvent::Phase::Down, at);
  Push(FingerEvent::Phase::Up, at);
}

void Autopilot::Push(FingerEvent::Phase phase, Vector2 at) const {
  engine_.GetService<PlatformEvents>().Push(FingerEvent{kFinger, at, phase});
}

}  // namespace engine
