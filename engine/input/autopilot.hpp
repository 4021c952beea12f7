#pragma once
// A robot finger: plays the floating joystick and the touch screen the way a player's
// finger would, by pushing finger events into the platform's channel. Everything that
// listens to real input (the touch facility, the UI, a recorder) sees the same events.
#include "engine/core/engine.hpp"
#include "engine/math/math.hpp"
#include "engine/platform/events.hpp"

namespace engine {

class Joystick;

class Autopilot {
 public:
  // The mouse's finger: a recording of the autopilot reads like one made with a mouse.
  static constexpr int kFinger = 0;

  explicit Autopilot(Engine& engine) : engine_(engine) {}

  // The stick deflection (right and screen-up positive, length at most 1) that moves a
  // character from `from` towards `to` on the ground plane, for a movement that turns the
  // stick by `referenceYawDegrees` (the camera's yaw; 0 when the axes are the world's).
  // Zero when the points coincide on the plane.
  static Vector2 StickToward(const Vector3& from, const Vector3& to, float referenceYawDegrees);

  // Puts the finger down if it is up and drags it so that the stick leans by `deflection`.
  void Steer(Vector2 deflection);
  // Finger down (if up) and back at the point where it landed: the stick stays centred.
  void Hold() { Steer({0, 0}); }
  void Lift();
  // Down and up at one screen point within this call: a tap, delivered in one frame.
  void Tap(Vector2 at);
  // Where the finger lands: the middle of the screen's lower half.
  Vector2 anchor() const;
  bool down() const { return down_; }

 private:
  // Pixels from the landing point to the handle's limit for the joystick in the scene.
  float StickReach() const;
  void Push(FingerEvent::Phase phase, Vector2 at) const;

  Engine& engine_;
  bool down_ = false;
  Vector2 landed_{0, 0};
  Vector2 last_{0, 0};
};

}  // namespace engine
