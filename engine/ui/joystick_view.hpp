#pragma once
// Draws the floating on-screen joystick from its state: a ring where the finger landed and
// a handle pushed along the direction (length at most 1) within the ring's radius. The
// input layer's Joystick owns the state and calls Show/Hide; the view only draws.
#include "engine/core/handle.hpp"
#include "engine/input/joystick.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

class Texture;

class JoystickView : public Graphic {
 public:
  float radius = 160.0f;        // reference pixels
  float handleRadius = 70.0f;
  Color handleColor{1.0f, 1.0f, 1.0f, 0.85f};
  // A dark rim under the ring and the handle, so the stick shows on light tiles too.
  float outlineWidth = 12.0f;   // reference pixels
  Color outlineColor{0.08f, 0.06f, 0.05f, 0.8f};
  bool visible = false;
  Vector2 center{0.0f};         // screen pixels
  Vector2 direction{0.0f};
  // The stick it shows; when empty, the Joystick on the same object, if any.
  Handle<Joystick> joystick;

  void Awake() override;
  void LateUpdate() override;
  void Show(Vector2 screenCenter, Vector2 dir);
  void Hide() { visible = false; }
  // Screen position of the handle's centre at the current canvas scale.
  Vector2 HandlePosition(float scale) const;
  void Draw(UiBatch& batch, const UiRect& rect, float scale) override;

 private:
  Texture* circle_ = nullptr;
};

}  // namespace engine
