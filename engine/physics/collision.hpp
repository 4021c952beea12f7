#pragma once
// Plain records the physics hands to game code: contacts of a collision and ray hits.
#include <vector>

#include "engine/math/math.hpp"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  Vector3 point{0.0f};
  // Points from the other collider towards the receiver of the collision record.
  Vector3 normal{0.0f};
  float separation = 0;  // negative while the two penetrate
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Stay/Exit receive: the other party and where they touch.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
  std::vector<ContactPoint> contacts;
  // Velocity of the other party relative to the receiver, taken before the step resolved it.
  Vector3 relativeVelocity{0.0f};

  int contactCount() const { return static_cast<int>(contacts.size()); }
  GameObject& gameObject() const;  // the other collider's object
  Transform& transform() const;
};

struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0;
  Collider* collider = nullptr;

  Transform& transform() const;
  Rigidbody* rigidbody() const;
};

}  // namespace engine
