#pragma once
// While a world target is off screen, an arrow at the screen's edge points towards it.
// Disable the component to hide it. Under a canvas it draws with it; anywhere else (on
// the finish in a level) it draws over the whole screen at the default canvas scale.
#include "engine/core/handle.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

class GameObject;

class WaypointIndicator : public Graphic {
 public:
  Handle<GameObject> target;
  float margin = 90.0f;  // reference pixels kept from the edge
  float size = 70.0f;    // arrow length, reference pixels

  // Computes where the arrow goes this frame; false when the target is on screen or unset.
  bool Place(Vector2 screen, float scale, Vector2& position, Vector2& direction) const;
  void Draw(UiBatch& batch, const UiRect& rect, float scale) override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool free_ = false;  // registered with the UI system to draw without a canvas
};

}  // namespace engine
