#pragma once
// The floating on-screen joystick: it appears where a finger lands, its handle follows the
// finger but stays within its radius, and it hides when that finger is lifted. Axes are
// the handle's offset over the radius, right and screen-up positive, so the direction
// never exceeds length 1. The movement keys steer it through the keyboard finger.
#include "engine/core/component.hpp"
#include "engine/rx/disposable.hpp"
#include "engine/math/math.hpp"

namespace engine {

struct FingerEvent;

// Canvas pixels per pixel of the 1080 by 1920 portrait reference: the whole reference fits.
inline float ReferenceScale(Vector2 screen) {
  return std::min(screen.x / 1080.0f, screen.y / 1920.0f);
}

// What the UI draws, in window pixels.
struct JoystickView {
  bool visible = false;
  Vector2 center{0, 0};
  Vector2 handle{0, 0};
  float radius = 0;
  float handleRadius = 0;
};

// The stick's geometry without any input plumbing.
class FloatingStick {
 public:
  void Press(Vector2 at, float radius);
  // The finger moved to `to`: the handle follows, clamped to the radius.
  void Drag(Vector2 to);
  // Sets the deflection directly (keyboard); `direction` is clamped to length 1.
  void Steer(Vector2 direction);
  void Release();

  bool held() const { return held_; }
  Vector2 direction() const { return direction_; }
  Vector2 center() const { return center_; }
  Vector2 handle() const { return center_ + Vector2(direction_.x, -direction_.y) * radius_; }
  float radius() const { return radius_; }

 private:
  bool held_ = false;
  Vector2 center_{0, 0};
  Vector2 direction_{0, 0};
  float radius_ = 1;
};

class Joystick : public Component {
 public:
  float radius = 150;       // reference pixels from the centre to the handle's limit
  float handleRadius = 60;  // reference pixels, for drawing

  float Horizontal() const { return stick_.direction().x; }
  float Vertical() const { return stick_.direction().y; }
  Vector2 Direction() const { return stick_.direction(); }
  bool held() const { return stick_.held(); }
  // The finger steering it, or -1.
  int finger() const { return finger_; }
  JoystickView view() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnDown(const FingerEvent& e);
  void OnMove(const FingerEvent& e);
  void OnUp(const FingerEvent& e);

  FloatingStick stick_;
  int finger_ = -1;
  float scale_ = 1;
  rx::CompositeDisposable subscriptions_;
};

}  // namespace engine
