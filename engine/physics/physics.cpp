/*
 * Answers ray and sphere queries by walking Bullet's broadphase tree and testing the exact shape
 * of each collider found there. A query first syncs the physics world, so that transforms moved
 * since the last step are seen, then gives the tree a callback that filters by layer and trigger
 * setting. A ray keeps its nearest hit in the callback, while an overlap hands its matches to a
 * sink, so both overlap queries share one path. The settings functions at the end forward to the
 * physics world.
 */
#include "engine/physics/physics.hpp"

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.hpp"
#include "engine/physics/bullet_math.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/query_filter.hpp"
#include "engine/physics/sim_state.hpp"

namespace engine {

namespace {

// Stands in for an infinite ray length: the broadphase needs a finite end point, and a zero
// direction component times infinity would be NaN.
constexpr float kLongestRay = 1e5f;

using query::Accepts;
using query::ForEachColliderOf;
using query::WantTriggers;

struct RayCallback : btBroadphaseRayCallback {
  Vector3 origin, dir;
  float best;
  int mask;
  bool triggers;
  RaycastHit* hit;
  bool any = false;
  bool process(const btBroadphaseProxy* proxy) override {
    ForEachColliderOf(proxy, [&](Collider& c) {
      if (!Accepts(c, mask, triggers)) return;
      float d;
      Vector3 n;
      // Passing the best distance so far as the limit leaves only nearer shapes able to replace
      // the hit, in whatever order the tree reports them.
      if (!PhysicsWorld::PlacementOf(c).Raycast(origin, dir, best, d, n)) return;
      best = d;
      any = true;
      if (hit) *hit = RaycastHit{origin + dir * d, n, d, &c};
    });
    return true;
  }
};

template <class Sink>
struct OverlapCallback : btBroadphaseAabbCallback {
  Vector3 centre;
  float radius2;
  int mask;
  bool triggers;
  Sink sink;
  OverlapCallback(const Vector3& c, float r, int m, bool t, Sink s) : centre(c), radius2(r * r), mask(m), triggers(t), sink(s) {}
  bool process(const btBroadphaseProxy* proxy) override {
    ForEachColliderOf(proxy, [&](Collider& c) {
      if (!Accepts(c, mask, triggers)) return;
      // The tree only matches bounding boxes, so the shape itself is measured here. Squared
      // lengths avoid a root, and touching counts: radius 2 and distance 2 give 4 <= 4.
      const Vector3 d = PhysicsWorld::PlacementOf(c).ClosestPoint(centre) - centre;
      if (glm::dot(d, d) <= radius2) sink(&c);
    });
    return true;
  }
};

template <class Sink>
void Overlap(const Vector3& centre, float radius, int mask, QueryTriggerInteraction q, Sink sink) {
  PhysicsWorld& w = PhysicsWorld::Get();
  w.Sync();
  OverlapCallback<Sink> cb(centre, radius, mask, WantTriggers(w, q), sink);
  const Vector3 r(radius);
  w.broadphase().aabbTest(bt::ToBt(centre - r), bt::ToBt(centre + r), cb);
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld& w = PhysicsWorld::Get();
  const float len = glm::length(direction);
  // A direction this short cannot be normalised. Written as a negation, the second test also turns
  // away a NaN distance.
  if (len < 1e-12f || !(maxDistance > 0)) return false;
  w.Sync();
  RayCallback cb;
  cb.origin = origin;
  cb.dir = direction / len;
  cb.best = std::min(maxDistance, kLongestRay);
  cb.mask = layerMask;
  cb.triggers = WantTriggers(w, triggers);
  cb.hit = &hit;
  const btVector3 from = bt::ToBt(origin), to = bt::ToBt(origin + cb.dir * cb.best);
  const btVector3 rayDir = bt::ToBt(cb.dir);
  // The tree's box test multiplies by inverse directions, so a zero component gets a huge value
  // instead of a division by zero. Direction (0, 0, -1) gives a z inverse of -1 and a z sign of 1.
  for (int i = 0; i < 3; ++i) {
    cb.m_rayDirectionInverse[i] = rayDir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / rayDir[i];
    cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0 ? 1u : 0u;
  }
  cb.m_lambda_max = cb.best;
  w.broadphase().rayTest(from, to, cb);
  return cb.any;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit ignored;
  return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& centre, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  Overlap(centre, radius, layerMask, triggers, [&out](Collider* c) { out.push_back(c); });
  return out;
}

int Physics::OverlapSphereNonAlloc(const Vector3& centre, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
  std::size_t n = 0;
  Overlap(centre, radius, layerMask, triggers, [&](Collider* c) {
    // Matches beyond the buffer's size are dropped: five matches with room for three return 3, so
    // a full buffer may mean there were more.
    if (n < results.size()) results[n++] = c;
  });
  return static_cast<int>(n);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !PhysicsWorld::Get().LayersCollide(a, b); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics::set_queriesHitTriggers(bool hit) { PhysicsWorld::Get().queriesHitTriggers = hit; }
Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity; }
void Physics::set_gravity(const Vector3& g) { PhysicsWorld::Get().SetGravity(g); }
void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(); }

}  // namespace engine
