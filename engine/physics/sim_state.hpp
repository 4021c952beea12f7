#pragma once
// Bullet-side state of colliders and bodies. Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

// What a Bullet collision object stands for (its user index).
enum class SimKind { Collider = 1, Body = 2 };

struct Collider::Sim {
  std::unique_ptr<btCollisionShape> shape;
  ShapePlacement built;                       // dimensions the shape was made with
  ShapePlacement placed;                      // world placement of a standalone object
  ShapePlacement local;                       // LocalShape() at the last placement
  bool trigger = false;                       // isTrigger at the last placement
  std::unique_ptr<btCollisionObject> object;  // when it stands alone (static, trigger, motor)
  Rigidbody* body = nullptr;                  // when it is a solid part of a body
  Rigidbody* attached = nullptr;              // the body it moves with, trigger or not
  int part = -1;                              // index among the body's parts
  std::uint64_t version = ~std::uint64_t{0};  // transform version at the last placement
  int layer = -1;                             // layer the Bullet object was added with
  bool mobile = false;                        // follows a body or moves by itself
  bool motor = false;
};

struct Rigidbody::Sim {
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> empty;  // stands in while no solid collider is attached
  std::vector<Collider*> parts;             // compound child i is parts[i]; null when removed
  bool partsDirty = true;
  bool inWorld = false;
  std::uint64_t version = ~std::uint64_t{0};
  int layer = -1;
  // Settings last applied to Bullet.
  float mass = -1;
  bool kinematic = false;
  bool gravity = true;
  float drag = -1;
  float angularDrag = -1;
  // Acceleration-mode requests, applied over the next step.
  btVector3 acceleration{0, 0, 0};
  btVector3 angularAcceleration{0, 0, 0};
  btVector3 preStepVelocity{0, 0, 0};
};

inline Collider* SimCollider(const btCollisionObject* o) {
  return o->getUserIndex() == static_cast<int>(SimKind::Collider) ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}
inline Rigidbody* SimBody(const btCollisionObject* o) {
  return o->getUserIndex() == static_cast<int>(SimKind::Body) ? static_cast<Rigidbody*>(o->getUserPointer()) : nullptr;
}

}  // namespace engine
