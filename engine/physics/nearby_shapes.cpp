#include "engine/physics/nearby_shapes.hpp"

#include "engine/physics/bullet_math.hpp"
#include "engine/physics/query_filter.hpp"

namespace engine {

namespace {

float BoundingRadius(const ShapePlacement& p) {
  switch (p.kind) {
    case ShapePlacement::Kind::Box: return glm::length(p.halfExtents);
    case ShapePlacement::Kind::Sphere: return p.radius;
    case ShapePlacement::Kind::Capsule: return p.radius + p.halfSegment;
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

void NearbyShapes::Gather(const Bounds& region, int layerMask, QueryTriggerInteraction triggers) {
  shapes_.clear();
  PhysicsWorld& w = PhysicsWorld::Get();
  w.Sync();
  auto add = [this](Collider& c) {
    Entry e;
    e.placement = PhysicsWorld::PlacementOf(c);
    e.centre = e.placement.centre;
    const float r = BoundingRadius(e.placement);
    e.radius2 = r * r;
    e.collider = &c;
    shapes_.push_back(e);
  };
  RegionCallback<decltype(add)> cb(layerMask, query::WantTriggers(w, triggers), add);
  w.broadphase().aabbTest(bt::ToBt(region.min), bt::ToBt(region.max), cb);
}

bool NearbyShapes::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) const {
  const float len = glm::length(direction);
  if (len < 1e-12f || !(maxDistance > 0)) return false;
  const Vector3 dir = direction / len;
  float best = maxDistance;
  const Entry* nearest = nullptr;
  Vector3 normal(0.0f);
  for (const Entry& e : shapes_) {
    // The ray's closest approach to the bounding sphere first; the exact shape after.
    const Vector3 toCentre = e.centre - origin;
    const float along = glm::clamp(glm::dot(toCentre, dir), 0.0f, best);
    const Vector3 off = toCentre - dir * along;
    if (glm::dot(off, off) > e.radius2) continue;
    float d;
    Vector3 n;
    if (!e.placement.Raycast(origin, dir, best, d, n)) continue;
    best = d;
    nearest = &e;
    normal = n;
  }
  if (!nearest) return false;
  hit = RaycastHit{origin + dir * best, normal, best, nearest->collider};
  return true;
}

}  // namespace engine
