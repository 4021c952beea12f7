/*
 * Draws an arrow at the screen's edge that points to a target out of view. Place decides whether
 * one is needed and where, and Draw builds it from two triangles. OnEnable and OnDisable keep the
 * indicator in the UiSystem's free list only while it has no canvas above it.
 */
#include "engine/ui/waypoint_indicator.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

ENGINE_REFLECT(WaypointIndicator, "WaypointIndicator") {
  type.base<Graphic>()
      .ENGINE_FIELD(target)
      .ENGINE_FIELD(margin)
      .ENGINE_FIELD(size);
}

void WaypointIndicator::OnEnable() {
  // Under a canvas the UiSystem's walk already draws it, and a second entry in the free list would
  // draw it twice.
  if (free_ || gameObject().GetComponentInParent<Canvas>()) return;
  Engine::Get().GetService<UiSystem>().AddFree(this);
  free_ = true;
}

void WaypointIndicator::OnDisable() {
  if (!free_) return;
  if (auto* ui = Engine::Get().FindService<UiSystem>()) ui->RemoveFree(this);
  free_ = false;
}

// Returns false and leaves both outputs untouched when there is no target, no main camera, or the
// target is on screen.
bool WaypointIndicator::Place(Vector2 screen, float scale, Vector2& position, Vector2& direction) const {
  const Camera* cam = Camera::main();
  if (!target || !cam) return false;
  Vector3 p = cam->WorldToScreenPoint(target->transform().position());
  const bool behind = p.z <= 0;
  if (!behind && p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y) return false;
  const Vector2 centre = screen * 0.5f;
  Vector2 d = Vector2(p.x, p.y) - centre;
  if (behind) d = -d;  // the projection mirrors points behind the camera
  // A target straight behind the camera gives no direction; pointing down avoids normalising a
  // zero vector.
  if (glm::length(d) < 1e-4f) d = {0, -1};
  direction = glm::normalize(d);
  // Slide from the centre along the direction until the inset rectangle's edge.
  const Vector2 half = glm::max(centre - Vector2(margin * scale), Vector2(1.0f));
  // The nearer edge wins. With half (400, 300) and direction (0.6, 0.8), tx is about 667 and ty
  // 375, so the arrow stops at (225, 300) from the centre. The huge value rules out an axis the
  // direction does not move along.
  const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f;
  const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f;
  position = centre + direction * std::min(tx, ty);
  return true;
}

void WaypointIndicator::Draw(UiBatch& batch, const UiRect& rect, float scale) {
  Vector2 pos, dir;
  if (!Place(rect.size() + rect.min, scale, pos, dir)) return;
  const Vector2 side(-dir.y, dir.x);
  const float len = size * scale;
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // A long narrow head with a dark rim, so it reads as pointing on any floor.
  auto head = [&](float grow, const Color& c) {
    const Vector2 tip = pos + dir * (len * 0.5f + grow * 1.6f), back = pos - dir * (len * 0.5f + grow);
    const float half = len * 0.32f + grow;
    // Giving the tip twice makes a triangle of the quad: corners 0, 1, 2 enclose no area and 0, 2,
    // 3 form the head.
    const Vector2 p[4] = {back - side * half, tip, tip, back + side * half};
    batch.Corners(p, uv, c);
  };
  // The grown rim goes first so that the coloured head covers its middle; its alpha follows
  // color.a, so both fade together.
  head(3.0f * scale + 1.5f, Color(0.1f, 0.08f, 0.05f, 0.85f * color.a));
  head(0.0f, color);
}

}  // namespace engine
