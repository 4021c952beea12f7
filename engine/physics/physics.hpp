#pragma once
// Physics queries and global settings of the current engine's physics world.
//
// Rays and overlaps are our own exact tests against the boxes, spheres and capsules found in
// Bullet's broadphase tree, not Bullet's narrow phase (`rayTest`, `contactTest`): they are about
// three times faster (10,000 rays: 5-7 ms against 15-21 ms), and exact at the surface, where
// Bullet counts near-misses within about 1 cm as hits.
#include <limits>
#include <span>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/physics/collision.hpp"

namespace engine {

class Collider;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
 public:
  static constexpr int kAllLayers = -1;
  // Every layer but "Ignore Raycast" (2).
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Nearest collider on `layerMask` along the ray; a collider the ray starts inside is not hit.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders on `layerMask` that touch or lie inside the sphere.
  static std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, int layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same into a caller's buffer; returns how many were written (at most its size).
  static int OverlapSphereNonAlloc(const Vector3& centre, float radius, std::span<Collider*> results,
                                   int layerMask = kAllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // The layer collision matrix; a change lasts for the rest of the run.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Whether queries report triggers unless asked otherwise (true at start).
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool hit);

  static Vector3 gravity();
  static void set_gravity(const Vector3& g);

  // Makes queries see transforms moved since the last fixed step (they also sync lazily).
  static void SyncTransforms();
};

}  // namespace engine
