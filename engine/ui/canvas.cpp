/*
 * Turns a screen size into a canvas scale and places rectangles inside their parents. A canvas
 * registers with the UiSystem while enabled. RectTransform::Compute is pure arithmetic: it needs
 * the parent's finished rect, so layout has to run from parent to child.
 */
#include "engine/ui/canvas.hpp"

#include <cmath>

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

ENGINE_REFLECT(Canvas, "Canvas") {
  type.base<Component>()
      .ENGINE_FIELD(referenceResolution)
      .ENGINE_FIELD(matchWidthOrHeight)
      .ENGINE_FIELD(sortingOrder);
}

ENGINE_REFLECT(RectTransform, "RectTransform") {
  type.base<Component>()
      .ENGINE_FIELD(anchorMin)
      .ENGINE_FIELD(anchorMax)
      .ENGINE_FIELD(pivot)
      .ENGINE_FIELD(anchoredPosition)
      .ENGINE_FIELD(sizeDelta)
      .ENGINE_FIELD(fullScreen);
}

ENGINE_REFLECT(Graphic, "Graphic") {
  type.base<Component>().ENGINE_FIELD(color).ENGINE_FIELD(raycastTarget);
}

void Canvas::OnEnable() {
  // The flag pairs each Add with one Remove, even if enable or disable is called twice in a row.
  if (!registered_) Engine::Get().GetService<UiSystem>().Add(this);
  registered_ = true;
}

void Canvas::OnDisable() {
  if (registered_) Engine::Get().GetService<UiSystem>().Remove(this);
  registered_ = false;
}

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float matchWidthOrHeight) {
  // Logarithmic blend, so a screen twice as wide and half as tall keeps the scale.
  const float lw = std::log2(screen.x / reference.x), lh = std::log2(screen.y / reference.y);
  // With match 0.5, a 2160 x 1920 screen on a 1080 x 1920 reference blends 1 and 0 to 0.5, a scale
  // of about 1.41.
  return std::exp2(math::Lerp(lw, lh, matchWidthOrHeight));
}

UiRect RectTransform::Compute(const UiRect& parent, float scale) const {
  const Vector2 psize = parent.size();
  const Vector2 amin = parent.min + psize * anchorMin, amax = parent.min + psize * anchorMax;
  const Vector2 size = (amax - amin) + sizeDelta * scale;
  // Anchors are already in screen pixels; only the offsets need the scale. Centred anchors and
  // pivot in a 1000 px wide parent, sizeDelta 100 and scale 2 give size 200, pivot at 500, and a
  // span of 400 to 600.
  const Vector2 pivotPoint = amin + (amax - amin) * pivot + anchoredPosition * scale;
  const Vector2 min = pivotPoint - size * pivot;
  return {min, min + size};
}

}  // namespace engine
