#include "engine/render/icon_textures.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/math.hpp"

namespace engine {

namespace {

// Signed distances in the unit square, y up; negative inside.
float Capsule(Vector2 p, Vector2 a, Vector2 b, float r) {
  const Vector2 pa = p - a, ba = b - a;
  const float h = math::Clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
  return glm::length(pa - ba * h) - r;
}

float RoundBox(Vector2 p, Vector2 centre, Vector2 half, float r) {
  const Vector2 q = glm::abs(p - centre) - half + Vector2(r);
  return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Hand(Vector2 p) {
  float d = RoundBox(p, {0.52f, 0.36f}, {0.2f, 0.16f}, 0.08f);                 // palm
  d = std::min(d, Capsule(p, {0.42f, 0.45f}, {0.42f, 0.86f}, 0.075f));          // pointing finger
  d = std::min(d, Capsule(p, {0.56f, 0.44f}, {0.56f, 0.56f}, 0.07f));           // folded fingers
  d = std::min(d, Capsule(p, {0.67f, 0.42f}, {0.67f, 0.52f}, 0.065f));
  d = std::min(d, Capsule(p, {0.33f, 0.33f}, {0.22f, 0.5f}, 0.065f));           // thumb
  return std::min(d, RoundBox(p, {0.52f, 0.12f}, {0.16f, 0.08f}, 0.02f));       // cuff
}

float Gear(Vector2 p) {
  const Vector2 c = p - Vector2(0.5f);
  const float r = glm::length(c);
  const float angle = std::atan2(c.y, c.x);
  // Eight teeth: the rim swells where the cosine of eight times the angle is high.
  const float tooth = math::Clamp01((std::cos(angle * 8.0f) - 0.2f) * 3.0f);
  const float outer = r - (0.34f + 0.09f * tooth);
  return std::max(outer, 0.13f - r);
}

}  // namespace

bool IsIconKind(const std::string& kind) { return kind == "hand" || kind == "gear"; }

bool PaintIcon(Texture& t, const std::string& kind, int size) {
  if (!IsIconKind(kind)) return false;
  float (*shape)(Vector2) = kind == "hand" ? Hand : Gear;
  const float pixel = 1.0f / static_cast<float>(size);
  const float rim = 0.035f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Vector2 p((static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel);
      const float d = shape(p);
      // White inside, a dark rim just outside, clear beyond; one pixel of blend at each edge.
      const float white = math::Clamp01(0.5f - d / pixel);
      const float alpha = math::Clamp01(0.5f - (d - rim) / pixel);
      const float g = 0.15f + 0.85f * white;
      t.SetPixel(x, y, Color(g, g, g, alpha));
    }
  t.repeat = false;
  return true;
}

}  // namespace engine
