/*
 * Draws labels as dark text on translucent white boxes, from a renderer overlay registered for the
 * object's lifetime. Draw projects the world points through the main camera, rebuilds the batch
 * and flushes it once.
 */
#include "engine/ui/world_labels.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/font.hpp"

namespace engine {

WorldLabels::WorldLabels(Engine& engine, std::vector<WorldLabel> labels, float pixelSize)
    : engine_(engine), labels_(std::move(labels)), pixelSize_(pixelSize) {
  overlay_ = engine_.GetService<Renderer>().AddOverlay(9000, [this](Vector2 screen) { Draw(screen); });
}

// The overlay callback captures this, so it must be removed before the object goes.
WorldLabels::~WorldLabels() {
  if (auto* r = engine_.FindService<Renderer>()) r->RemoveOverlay(overlay_);
}

void WorldLabels::Draw(Vector2 screen) {
  const Camera* camera = Camera::main();
  if (!camera || labels_.empty()) return;
  Font& font = Font::Default();
  batch_.Begin(screen);
  for (const WorldLabel& l : labels_) {
    const Vector3 p = camera->WorldToScreenPoint(l.at);
    if (p.z <= 0) continue;  // behind the camera
    // Half the text's width plus 4 pixels of padding: text 100 wide gets a box 108 wide, hanging
    // below the projected point.
    const float half = font.Measure(l.text, pixelSize_) * 0.5f + 4;
    const UiRect box{{p.x - half, p.y - pixelSize_ * 1.3f}, {p.x + half, p.y}};
    batch_.Quad(box, Color(1, 1, 1, 0.75f));
    font.Draw(batch_, l.text, pixelSize_, box, TextAnchor::MiddleCenter, Color(0.1f, 0.1f, 0.12f, 1));
  }
  batch_.Flush(engine_.GetService<Renderer>());
}

}  // namespace engine
