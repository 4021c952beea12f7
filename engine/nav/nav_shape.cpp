/*
 * Builds solid shapes and projects them onto the floor as convex outlines with a radius.
 * FootprintOf reduces a box to the hull of its eight corners, a sphere to a point and a capsule to
 * a segment or point, leaving roundness to the radius. Distance then measures from any floor point
 * to that grown outline, choosing its method by the number of outline points.
 */
#include "engine/nav/nav_shape.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

NavShape NavShape::Box(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation) {
  NavShape s;
  s.kind = NavShapeKind::Box;
  s.center = center;
  s.halfExtents = halfExtents;
  s.rotation = rotation;
  return s;
}

NavShape NavShape::Sphere(const Vector3& center, float radius) {
  NavShape s;
  s.kind = NavShapeKind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

NavShape NavShape::Capsule(const Vector3& center, float radius, float height, int direction,
                           const Quaternion& rotation) {
  NavShape s;
  s.kind = NavShapeKind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  s.rotation = rotation;
  return s;
}

namespace {

// Positive when o, a, b turn counter-clockwise: (0,0), (1,0), (0,1) gives 1. Zero means collinear.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull (monotone chain), counter-clockwise, collinear points dropped.
int Hull(std::array<Vector2, 8> pts, int n, std::array<Vector2, 8>& out) {
  std::sort(pts.begin(), pts.begin() + n,
            [](const Vector2& a, const Vector2& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  std::array<Vector2, 17> h{};
  int k = 0;
  for (int i = 0; i < n; ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 1e-9f) --k;
    h[k++] = pts[i];
  }
  // The second pass walks back along the other side; lower stops it from popping points of the
  // first chain.
  for (int i = n - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && Cross(h[k - 2], h[k - 1], pts[i]) <= 1e-9f) --k;
    h[k++] = pts[i];
  }
  // The walk ends on its starting point, so k counts that one twice. An upright box projects to
  // four distinct points and leaves k = 5, hence 4.
  const int count = std::max(1, std::min(k - 1, 8));
  for (int i = 0; i < count; ++i) out[i] = h[i];
  return count;
}

float SegmentDistance(const Vector2& p, const Vector2& a, const Vector2& b) {
  const Vector2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Coinciding ends have zero length; t = 0 then avoids the division and measures to a.
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

}  // namespace

float NavFootprint::Distance(const Vector2& p) const {
  float d;
  if (count == 1) {
    d = glm::length(p - points[0]);
  } else if (count == 2) {
    // Two points need their own case: in the polygon test below, a point on their line but beyond
    // the ends would count as inside.
    d = SegmentDistance(p, points[0], points[1]);
  } else {
    bool inside = true;
    d = 1e30f;
    for (int i = 0; i < count; ++i) {
      const Vector2& a = points[i];
      const Vector2& b = points[(i + 1) % count];
      // With counter-clockwise order an inside point is never to the right of an edge; points on
      // an edge count as inside.
      if (Cross(a, b, p) < 0) inside = false;
      d = std::min(d, SegmentDistance(p, a, b));
    }
    if (inside) return 0;
  }
  return std::max(0.0f, d - radius);
}

NavFootprint FootprintOf(const NavShape& shape) {
  NavFootprint f;
  std::array<Vector2, 8> pts{};
  int n = 0;
  switch (shape.kind) {
    case NavShapeKind::Box: {
      f.minY = 1e30f;
      f.maxY = -1e30f;
      for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the sign on x, y and z, so i = 5 is the corner (+x, -y, +z).
        const Vector3 local((i & 1 ? 1.0f : -1.0f) * shape.halfExtents.x, (i & 2 ? 1.0f : -1.0f) * shape.halfExtents.y,
                            (i & 4 ? 1.0f : -1.0f) * shape.halfExtents.z);
        const Vector3 w = shape.center + shape.rotation * local;
        pts[n++] = {w.x, w.z};
        f.minY = std::min(f.minY, w.y);
        f.maxY = std::max(f.maxY, w.y);
      }
      f.count = Hull(pts, n, f.points);
      break;
    }
    case NavShapeKind::Sphere:
      f.points[0] = {shape.center.x, shape.center.z};
      f.count = 1;
      f.radius = shape.radius;
      f.minY = shape.center.y - shape.radius;
      f.maxY = shape.center.y + shape.radius;
      break;
    case NavShapeKind::Capsule: {
      Vector3 axis(0.0f);
      axis[std::clamp(shape.direction, 0, 2)] = 1.0f;
      // Half the distance between the cap centres: height 2 and radius 0.5 give 0.5. A height
      // below twice the radius gives 0, which makes the capsule a sphere.
      const float half = std::max(0.0f, shape.height * 0.5f - shape.radius);
      const Vector3 a = shape.center + shape.rotation * (axis * half);
      const Vector3 b = shape.center - shape.rotation * (axis * half);
      f.points[0] = {a.x, a.z};
      f.points[1] = {b.x, b.z};
      // An upright capsule projects both cap centres onto the same spot, so one point is enough.
      f.count = glm::length(f.points[0] - f.points[1]) > 1e-6f ? 2 : 1;
      f.radius = shape.radius;
      f.minY = std::min(a.y, b.y) - shape.radius;
      f.maxY = std::max(a.y, b.y) + shape.radius;
      break;
    }
  }
  // Bounds start from the first point and are widened by the radius last, so callers must not add
  // it again.
  f.min = f.max = f.points[0];
  for (int i = 1; i < f.count; ++i) {
    f.min = glm::min(f.min, f.points[i]);
    f.max = glm::max(f.max, f.points[i]);
  }
  f.min -= Vector2(f.radius);
  f.max += Vector2(f.radius);
  return f;
}

}  // namespace engine
