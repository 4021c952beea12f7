/*
 * Takes a snapshot of the shapes in a region and casts rays from one fixed origin against it.
 * Gather fills the list and sorts it by nearest reach, KeepInsideFan may then thin it, and Raycast
 * walks it until nothing nearer can follow. near_ and shapes_ are parallel arrays, so they must
 * change together, which Reorder does from the indices in order_. The entries hold copied
 * placements and plain collider pointers, so gather again once colliders have moved or gone.
 */
#include "engine/physics/nearby_shapes.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_math.hpp"
#include "engine/physics/query_filter.hpp"

namespace engine {

namespace {

// Radius of a sphere around the centre that holds the whole shape: half extents 1, 2, 2 give 3.
float BoundingRadius(const ShapePlacement& p) {
  switch (p.kind) {
    case ShapePlacement::Kind::Box: return glm::length(p.halfExtents);
    case ShapePlacement::Kind::Sphere: return p.radius;
    case ShapePlacement::Kind::Capsule: return p.radius + p.halfSegment;
  }
  return 0;
}

// How far the shape reaches from its centre across the ground plane (X and Z only): a box
// stood upright is much narrower than its bounding sphere.
float PlanarRadius(const ShapePlacement& p) {
  switch (p.kind) {
    // Turns the eight corners into world directions and keeps the farthest across the ground.
    // Upright half extents 0.3, 1, 0.4 give 0.5, where the bounding sphere has about 1.12.
    case ShapePlacement::Kind::Box: {
      float widest = 0;
      for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local((corner & 1 ? 1 : -1) * p.halfExtents.x, (corner & 2 ? 1 : -1) * p.halfExtents.y,
                            (corner & 4 ? 1 : -1) * p.halfExtents.z);
        const Vector3 w = p.rotation * local;
        widest = std::max(widest, w.x * w.x + w.z * w.z);
      }
      return std::sqrt(widest);
    }
    case ShapePlacement::Kind::Sphere: return p.radius;
    case ShapePlacement::Kind::Capsule: {
      // Only the level part of the axis lengthens the shadow: an upright capsule counts its radius
      // alone.
      const Vector3 a = p.AxisDirection();
      return p.radius + p.halfSegment * std::sqrt(a.x * a.x + a.z * a.z);
    }
  }
  return 0;
}

template <class Sink>
struct RegionCallback : btBroadphaseAabbCallback {
  int mask;
  bool triggers;
  Sink sink;
  RegionCallback(int m, bool t, Sink s) : mask(m), triggers(t), sink(s) {}
  bool process(const btBroadphaseProxy* proxy) override {
    query::ForEachColliderOf(proxy, [&](Collider& c) {
      if (query::Accepts(c, mask, triggers)) sink(c);
    });
    return true;
  }
};

}  // namespace

NearbyShapes::NearbyShapes() {
  shapes_.reserve(kReservedShapes);
  sortedShapes_.reserve(kReservedShapes);
  near_.reserve(kReservedShapes);
  sortedNear_.reserve(kReservedShapes);
  order_.reserve(kReservedShapes);
}

void NearbyShapes::Gather(const Bounds& region, const Vector3& origin, int layerMask, QueryTriggerInteraction triggers) {
  shapes_.clear();
  near_.clear();
  origin_ = origin;
  PhysicsWorld& w = PhysicsWorld::Get();
  // Moved transforms must reach the broadphase before it is asked.
  w.Sync();
  auto add = [this](Collider& c) {
    Entry e;
    e.placement = PhysicsWorld::PlacementOf(c);
    if (e.placement.kind == ShapePlacement::Kind::Box) {
      e.toLocal = glm::mat3_cast(glm::inverse(e.placement.rotation));
      e.localOrigin = e.toLocal * (origin_ - e.placement.centre);
    }
    e.collider = &c;
    shapes_.push_back(e);
  };
  RegionCallback<decltype(add)> cb(layerMask, query::WantTriggers(w, triggers), add);
  w.broadphase().aabbTest(bt::ToBt(region.min), bt::ToBt(region.max), cb);
  // Nearest first, so that a ray can stop at the first shape beyond its nearest hit.
  for (const Entry& e : shapes_) {
    const float r = BoundingRadius(e.placement);
    const Vector3 toCentre = e.placement.centre - origin_;
    // A centre 5 away with radius 2 gives reach 3; with the origin inside the sphere it is 0.
    near_.push_back({toCentre, r * r, std::max(0.0f, glm::length(toCentre) - r), PlanarRadius(e.placement)});
  }
  order_.resize(shapes_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  std::sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) { return near_[a].reach < near_[b].reach; });
  Reorder();
}

// The swaps leave the old buffers as scratch space for the next call, so their room is reused.
void NearbyShapes::Reorder() {
  sortedNear_.clear();
  sortedShapes_.clear();
  for (std::size_t i : order_) {
    sortedNear_.push_back(near_[i]);
    sortedShapes_.push_back(shapes_[i]);
  }
  near_.swap(sortedNear_);
  shapes_.swap(sortedShapes_);
}

void NearbyShapes::KeepInsideFan(float fromYaw, float toYaw) {
  // fromYaw must not exceed toYaw: a fan across +Z is -30 to 30, since 330 to 30 would put its
  // middle at 180.
  const float half = (toYaw - fromYaw) * 0.5f * math::kDeg2Rad;
  if (half >= math::kPi) return;
  const float middle = (fromYaw + toYaw) * 0.5f * math::kDeg2Rad;
  const float mx = std::sin(middle), mz = std::cos(middle);
  const float cosHalf = std::cos(half), sinHalf = std::sin(half);
  order_.clear();
  for (std::size_t i = 0; i < near_.size(); ++i) {
    const Near& n = near_[i];
    const float planar2 = n.toCentre.x * n.toCentre.x + n.toCentre.z * n.toCentre.z;
    // Around the origin every yaw may meet it; otherwise its bounding circle spans
    // `spread` either side of its bearing, and that must reach into the fan.
    bool keep = planar2 <= n.planarRadius * n.planarRadius;
    if (!keep) {
      const float planar = std::sqrt(planar2);
      // The origin lies outside the bounding circle here, so the sine is below 1 and the root is
      // real.
      const float sinSpread = n.planarRadius / planar, cosSpread = std::sqrt(1 - sinSpread * sinSpread);
      const bool wide = half + std::asin(sinSpread) >= math::kPi;
      const float cosOff = (n.toCentre.x * mx + n.toCentre.z * mz) / planar;
      // Compares cosines instead of angles: off <= half + spread means cos(off) >= cos(half +
      // spread), which holds only while the sum stays below pi, hence `wide`. With half 30 and
      // spread 10 degrees, a shape 35 off passes, 0.819 against 0.766. The small slack absorbs
      // rounding.
      keep = wide || cosOff >= cosHalf * cosSpread - sinHalf * sinSpread - 1e-5f;
    }
    if (keep) order_.push_back(i);
  }
  // Indices were added in rising order, so the list stays nearest first.
  Reorder();
}

bool NearbyShapes::Raycast(const Vector3& direction, RaycastHit& hit, float maxDistance) const {
  const float len = glm::length(direction);
  // Written as a negation so that a NaN distance is refused too.
  if (len < 1e-12f || !(maxDistance > 0)) return false;
  const Vector3 dir = direction / len;
  float best = maxDistance;
  std::size_t nearest = shapes_.size();
  Vector3 normal(0.0f);
  for (std::size_t i = 0; i < near_.size(); ++i) {
    const Near& n = near_[i];
    if (n.reach > best) break;  // this one and all after it lie beyond the nearest hit
    // The ray's closest approach to the bounding sphere first; the exact shape after.
    const float along = glm::clamp(glm::dot(n.toCentre, dir), 0.0f, best);
    const Vector3 off = n.toCentre - dir * along;
    if (glm::dot(off, off) > n.radius2) continue;
    const Entry& e = shapes_[i];
    float d;
    Vector3 local;
    if (e.placement.kind == ShapePlacement::Kind::Box) {
      if (!ShapePlacement::RaycastLocalBox(e.localOrigin, e.toLocal * dir, e.placement.halfExtents, best, d, local))
        continue;
      local = e.placement.rotation * local;
    } else if (!e.placement.Raycast(origin_, dir, best, d, local)) {
      continue;
    }
    // The shorter distance limits the tests that follow, so a later hit can only be as near or
    // nearer.
    best = d;
    nearest = i;
    normal = local;
  }
  // On a miss the caller's hit stays as it was.
  if (nearest == shapes_.size()) return false;
  hit = RaycastHit{origin_ + dir * best, normal, best, shapes_[nearest].collider};
  return true;
}

}  // namespace engine
