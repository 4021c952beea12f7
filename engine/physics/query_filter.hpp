#pragma once
// Which colliders a query sees, shared by the world queries and the region queries.
// Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/sim_state.hpp"

namespace engine::query {

inline bool WantTriggers(const PhysicsWorld& w, QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::UseGlobal ? w.queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

// Visits the colliders a Bullet proxy stands for.
template <class Fn>
void ForEachColliderOf(const btBroadphaseProxy* proxy, Fn&& fn) {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (Collider* c = SimCollider(o)) {
    fn(*c);
  } else if (Rigidbody* b = SimBody(o)) {
    for (Collider* part : PhysicsWorld::PartsOf(*b))
      if (part) fn(*part);
  }
}

inline bool Accepts(const Collider& c, int mask, bool triggers) {
  return (mask & (1 << c.gameObject().layer())) != 0 && (triggers || !c.isTrigger);
}

}  // namespace engine::query
