#pragma once
// The UI canvas and rectangle layout. A canvas covers the screen's safe area and scales its
// contents from a 1080 x 1920 reference: scale = width^(1-m) * height^m over the reference,
// with m = matchWidthOrHeight, measured on the largest rect of the reference's shape inside
// the safe area (so the reference layout always fits; extra screen is extra room).
// Rectangles place themselves in their parent's rectangle with anchors, a pivot, a position
// and a size, all in reference pixels.
#include "engine/core/component.hpp"
#include "engine/ui/ui_batch.hpp"

namespace engine {

class Canvas : public Component {
 public:
  Vector2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;

  float ScaleFor(Vector2 screen) const { return ScaleFor(screen, referenceResolution, matchWidthOrHeight); }
  static float ScaleFor(Vector2 screen, Vector2 reference, float matchWidthOrHeight);
  // A canvas with the default reference resolution and match.
  static float DefaultScaleFor(Vector2 screen) { return ScaleFor(screen, {1080.0f, 1920.0f}, 0.5f); }

 private:
  bool registered_ = false;
};

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};
  // Drawn over the whole screen, under the notch and the corners too (backdrops); its
  // children still lay out in the safe area.
  bool fullScreen = false;

  // This rectangle in screen pixels inside the parent's, at the canvas scale.
  UiRect Compute(const UiRect& parent, float scale) const;
};

// Something drawn on a canvas. The rect is in screen pixels; scale converts reference
// pixels to screen pixels.
class Graphic : public Component {
 public:
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;
  virtual void Draw(UiBatch& batch, const UiRect& rect, float scale) {}
};

}  // namespace engine
