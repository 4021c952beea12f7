/*
 * Builds world-space shapes from a collider's own dimensions and answers nearest-point, ray and
 * bounds queries on them with plain geometry. Placement() asks the derived class for its unscaled
 * LocalShape() and applies the transform; bounds() is computed from that on each call, so it
 * follows the object without cached state. Enabling and disabling pass the collider to and from
 * PhysicsWorld, and a non-null world_ marks it as taking part in the simulation. Ray queries need
 * a unit direction and write their outputs only on a hit.
 */
#include "engine/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/reflect.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/sim_state.hpp"

namespace engine {

namespace {

Vector3 Abs(const Vector3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

// Closest point to p on the segment a-b.
Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A capsule no taller than its diameter has a == b; the length test then picks a instead of
  // dividing by zero.
  const float t = len2 > 0 ? math::Clamp01(glm::dot(p - a, ab) / len2) : 0.0f;
  return a + ab * t;
}

// Ray against a sphere from outside; false when it misses or starts inside.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
  const Vector3 m = o - c;
  // With d of unit length the hits solve t² + 2bt + cc = 0. From 5 away, aimed at the centre of a
  // sphere of radius 1: b = -5, cc = 24, disc = 1, so t = 4.
  const float b = glm::dot(m, d);
  const float cc = glm::dot(m, m) - r * r;
  if (cc <= 0) return false;  // inside
  if (b > 0) return false;    // outside and pointing away
  const float disc = b * b - cc;
  if (disc < 0) return false;
  // The smaller root is the near face. It is positive, since cc > 0 and b <= 0 by now.
  t = -b - std::sqrt(disc);
  return true;
}

}  // namespace

Vector3 ShapePlacement::AxisDirection() const {
  Vector3 a(0.0f);
  a[axis] = 1.0f;
  return rotation * a;
}

Vector3 ShapePlacement::ClosestPoint(const Vector3& p) const {
  switch (kind) {
    case Kind::Box: {
      // In the box's own frame the nearest point is a clamp per axis, and a point inside passes
      // through unchanged.
      const Vector3 local = glm::inverse(rotation) * (p - centre);
      const Vector3 clamped = glm::clamp(local, -halfExtents, halfExtents);
      return centre + rotation * clamped;
    }
    case Kind::Sphere: {
      const Vector3 d = p - centre;
      const float len = glm::length(d);
      // Returning p when inside also avoids dividing by a zero length at the centre.
      return len <= radius ? p : centre + d * (radius / len);
    }
    case Kind::Capsule: {
      const Vector3 a = AxisDirection() * halfSegment;
      // Once the nearest point of the segment is known, the rest is the sphere case around it.
      const Vector3 s = ClosestOnSegment(p, centre - a, centre + a);
      const Vector3 d = p - s;
      const float len = glm::length(d);
      return len <= radius ? p : s + d * (radius / len);
    }
  }
  return p;
}

bool ShapePlacement::RaycastLocalBox(const Vector3& lo, const Vector3& ld, const Vector3& halfExtents,
                                     float maxDistance, float& distance, Vector3& normal) {
  // [tmin, tmax] is the stretch of ray inside all slabs tested so far. Starting from 0 and
  // maxDistance makes boxes behind the origin or too far away leave it empty.
  float tmin = 0, tmax = maxDistance;
  int hitAxis = -1;
  float hitSign = 0;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(lo[i]) > halfExtents[i]) inside = false;
    // A ray parallel to this slab cannot be divided by ld; it either misses outright or is not
    // limited by this axis.
    if (std::abs(ld[i]) < 1e-12f) {
      if (std::abs(lo[i]) > halfExtents[i]) return false;
      continue;
    }
    float t1 = (-halfExtents[i] - lo[i]) / ld[i];
    float t2 = (halfExtents[i] - lo[i]) / ld[i];
    // The entry face opposes the ray. With half extent 1, lo = -3 and ld = 1 give t1 = 2 and a
    // normal of -1; lo = 3 and ld = -1 give 4 and 2, which are swapped, and a normal of +1.
    float sign = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      hitAxis = i;
      hitSign = sign;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (inside || hitAxis < 0) return false;
  normal = Vector3(0.0f);
  normal[hitAxis] = hitSign;
  distance = tmin;
  return true;
}

bool ShapePlacement::Raycast(const Vector3& o, const Vector3& d, float maxDistance, float& distance,
                             Vector3& normal) const {
  switch (kind) {
    case Kind::Box: {
      const Quaternion inv = glm::inverse(rotation);
      Vector3 n;
      // Rotation keeps lengths, so the local distance holds in the world and only the normal has
      // to be turned back.
      if (!RaycastLocalBox(inv * (o - centre), inv * d, halfExtents, maxDistance, distance, n)) return false;
      normal = rotation * n;
      return true;
    }
    case Kind::Sphere: {
      float t;
      if (!RaySphere(o, d, centre, radius, t) || t > maxDistance) return false;
      distance = t;
      normal = glm::normalize(o + d * t - centre);
      return true;
    }
    case Kind::Capsule: {
      const Vector3 axisDir = AxisDirection();
      const Vector3 a = centre - axisDir * halfSegment;
      const Vector3 b = centre + axisDir * halfSegment;
      if (glm::length(o - ClosestOnSegment(o, a, b)) <= radius) return false;  // inside
      float best = maxDistance;
      bool hit = false;
      // Side of the cylinder.
      const Vector3 m = o - a;
      const float md = glm::dot(m, axisDir), dd = glm::dot(d, axisDir);
      // Dropping the parts along the axis leaves a ray against a circle, solved as a quadratic in
      // t.
      const Vector3 mp = m - axisDir * md, dp = d - axisDir * dd;
      const float qa = glm::dot(dp, dp), qb = glm::dot(mp, dp), qc = glm::dot(mp, mp) - radius * radius;
      // A ray along the axis can enter only through a cap.
      if (qa > 1e-12f) {
        const float disc = qb * qb - qa * qc;
        if (disc >= 0) {
          const float t = (-qb - std::sqrt(disc)) / qa;
          const float s = md + dd * t;
          // s is the hit's position along the segment; beyond its ends the cylinder does not exist
          // and the caps decide. t can be negative when the origin is past an end but within the
          // cylinder's radius.
          if (t >= 0 && t <= best && s >= 0 && s <= 2 * halfSegment) {
            best = t;
            hit = true;
          }
        }
      }
      float t;
      // The caps are whole spheres, but their inner halves lie inside the capsule, so the nearest
      // hit is still on the outer surface.
      for (const Vector3& cap : {a, b})
        if (RaySphere(o, d, cap, radius, t) && t <= best) {
          best = t;
          hit = true;
        }
      if (!hit) return false;
      distance = best;
      const Vector3 p = o + d * best;
      normal = glm::normalize(p - ClosestOnSegment(p, a, b));
      return true;
    }
  }
  return false;
}

Bounds ShapePlacement::WorldBounds() const {
  Vector3 ext(0.0f);
  switch (kind) {
    case Kind::Box: {
      const glm::mat3 r = glm::mat3_cast(rotation);
      // Each column is a box axis in world space, and its absolute parts add up to the reach. A
      // box of half extents 1 turned 45° about Y reaches about 1.414 along X and Z.
      for (int i = 0; i < 3; ++i) ext += Abs(r[i]) * halfExtents[i];
      break;
    }
    case Kind::Sphere:
      ext = Vector3(radius);
      break;
    case Kind::Capsule:
      ext = Abs(AxisDirection()) * halfSegment + Vector3(radius);
      break;
  }
  return {centre - ext, centre + ext};
}

ShapePlacement CapsuleShape(const Vector3& centre, float radius, float height, int axis) {
  ShapePlacement s;
  s.kind = ShapePlacement::Kind::Capsule;
  s.centre = centre;
  s.radius = radius;
  s.axis = axis < 0 || axis > 2 ? 1 : axis;
  // The height includes both caps: height 2 and radius 0.5 leave a half segment of 0.5. A height
  // below the diameter gives a sphere.
  s.halfSegment = std::max(0.0f, height * 0.5f - radius);
  return s;
}

// The simulation state is made with the component, at load, not when the object is first
// enabled in the middle of play.
Collider::Collider() : sim_(std::make_unique<Sim>()) {}

// The body runs before sim_ is destroyed, so the collider leaves the world while its simulation
// state still exists.
Collider::~Collider() {
  if (world_) world_->Remove(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // In the simulation the body recorded there is the answer; otherwise the parents are searched,
  // passing over bodies that are disabled or inactive.
  if (sim_ && world_) return sim_->attached;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* b = t->gameObject().GetComponent<Rigidbody>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

ShapePlacement Collider::Placement() const {
  ShapePlacement s = LocalShape();
  const Transform& t = transform();
  // Mirrored objects have negative scale, which must not turn dimensions negative.
  const Vector3 scale = Abs(t.lossyScale());
  s.centre = t.TransformPoint(s.centre);
  s.rotation = t.rotation();
  switch (s.kind) {
    case ShapePlacement::Kind::Box:
      s.halfExtents = Abs(s.halfExtents) * scale;
      break;
    case ShapePlacement::Kind::Sphere:
      // A sphere cannot become an ellipsoid, so the largest scale wins.
      s.radius = std::abs(s.radius) * std::max({scale.x, scale.y, scale.z});
      break;
    case ShapePlacement::Kind::Capsule: {
      const int a = s.axis;
      const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
      // The total height scales along the axis and the radius by the larger of the other two.
      // Radius 0.5 and height 2 along Y, scaled by (2, 1, 1), become radius 1 and height 2: the
      // segment shrinks to 0 and a sphere is left.
      const float height = (s.halfSegment + s.radius) * 2 * scale[a];
      s.radius = std::abs(s.radius) * across;
      s.halfSegment = std::max(0.0f, height * 0.5f - s.radius);
      break;
    }
  }
  return s;
}

Bounds Collider::bounds() const { return Placement().WorldBounds(); }

void Collider::OnEnable() { PhysicsWorld::Get().Add(this); }

void Collider::OnDisable() {
  if (world_) world_->Remove(this);
}

ShapePlacement BoxCollider::LocalShape() const {
  ShapePlacement s;
  s.kind = ShapePlacement::Kind::Box;
  s.centre = center;
  // size is the full edge length, while placements hold half of it.
  s.halfExtents = size * 0.5f;
  return s;
}

ShapePlacement SphereCollider::LocalShape() const {
  ShapePlacement s;
  s.kind = ShapePlacement::Kind::Sphere;
  s.centre = center;
  s.radius = radius;
  return s;
}

ShapePlacement CapsuleCollider::LocalShape() const { return CapsuleShape(center, radius, height, direction); }

ENGINE_REFLECT(Collider, "Collider") {
  type.base<Component>().ENGINE_FIELD(isTrigger).ENGINE_FIELD(center);
}
ENGINE_REFLECT(BoxCollider, "BoxCollider") { type.base<Collider>().ENGINE_FIELD(size); }
ENGINE_REFLECT(SphereCollider, "SphereCollider") { type.base<Collider>().ENGINE_FIELD(radius); }
// direction has no range here; CapsuleShape treats values outside 0 to 2 as Y.
ENGINE_REFLECT(CapsuleCollider, "CapsuleCollider") {
  type.base<Collider>()
      .ENGINE_FIELD(radius)
      .ENGINE_FIELD(height)
      .ENGINE_FIELD(direction);
}

}  // namespace engine
