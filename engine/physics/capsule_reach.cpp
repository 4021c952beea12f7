#include "engine/physics/capsule_reach.hpp"

#include <algorithm>

namespace engine {

namespace {

float DistanceToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// The points' bounding box in the box's frame, widened by `reach`, against the box: a box
// around the capsule is cheaper than the capsule and never misses what the capsule meets.
bool PointsNearBox(const Vector3* points, int count, float reach, const ShapePlacement& box) {
  const Quaternion inv = glm::inverse(box.rotation);
  Vector3 lo(0.0f), hi(0.0f);
  for (int i = 0; i < count; ++i) {
    const Vector3 l = inv * (points[i] - box.centre);
    lo = i == 0 ? l : glm::min(lo, l);
    hi = i == 0 ? l : glm::max(hi, l);
  }
  for (int k = 0; k < 3; ++k)
    if (lo[k] - reach > box.halfExtents[k] || hi[k] + reach < -box.halfExtents[k]) return false;
  return true;
}

// How far a sphere or capsule reaches from its centre.
float RoundReach(const ShapePlacement& s) {
  return s.kind == ShapePlacement::Kind::Capsule ? s.radius + s.halfSegment : s.radius;
}

}  // namespace

bool CapsuleMayReach(const CapsuleSpan& c, const ShapePlacement& shape, float slack) {
  const float reach = c.radius + slack;
  if (shape.kind == ShapePlacement::Kind::Box) {
    const Vector3 points[2] = {c.a, c.b};
    return PointsNearBox(points, 2, reach, shape);
  }
  return DistanceToSegment(shape.centre, c.a, c.b) <= reach + RoundReach(shape);
}

bool SweptCapsuleMayReach(const CapsuleSpan& c, const Vector3& delta, const ShapePlacement& shape, float slack) {
  const float reach = c.radius + slack;
  if (shape.kind == ShapePlacement::Kind::Box) {
    const Vector3 points[4] = {c.a, c.b, c.a + delta, c.b + delta};
    return PointsNearBox(points, 4, reach, shape);
  }
  // The path lies within half the move of the capsule halfway along it.
  const Vector3 half = delta * 0.5f;
  return DistanceToSegment(shape.centre, c.a + half, c.b + half) <= reach + glm::length(half) + RoundReach(shape);
}

}  // namespace engine
