#pragma once
// Draws the floating on-screen joystick from its state: a ring where the finger landed and
// a handle pushed along the direction (length at most 1) within the ring's radius. The
// input layer's Joystick owns the state and calls Show/Hide; the view only draws.
#include "engine/ui/canvas.hpp"

namespace engine {

class Texture;

class JoystickView : public Graphic {
 public:
  float radius = 160.0f;        // reference pixels
  float handleRadius = 70.0f;
  Color handleColor{1.0f, 1.0f, 1.0f, 0.85f};
  bool visible = false;
  Vector2 center{0.0f};         // screen pixels
  Vector2 direction{0.0f};

  void Awake() override;
  void Show(Vector2 screenCenter, Vector2 dir);
  void Hide() { visible = false; }
  // Screen position of the handle's centre at the current canvas scale.
  Vector2 HandlePosition(float scale) const;
  void Draw(UiBatch& batch, const UiRect& rect, float scale) override;

 private:
  Texture* circle_ = nullptr;
};

}  // namespace engine
