#pragma once
// Colliders: box, sphere and capsule shapes on scene objects. A collider without a body in
// its parents is static; one under a Rigidbody moves with it. Triggers report overlaps and
// never push.
#include <cstdint>
#include <memory>

#include "engine/core/component.hpp"
#include "engine/math/bounds.hpp"
#include "engine/math/math.hpp"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A collider's shape placed in the world, with the transform's scale applied.
struct ShapePlacement {
  enum class Kind { Box, Sphere, Capsule } kind = Kind::Box;
  Vector3 centre{0.0f};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 halfExtents{0.0f};  // box
  float radius = 0;           // sphere, capsule
  float halfSegment = 0;      // capsule: half the distance between its two sphere centres
  int axis = 1;               // capsule: local axis of the segment, 0/1/2 = X/Y/Z

  Vector3 AxisDirection() const;
  // Nearest point of the solid shape to `p` (p itself when inside).
  Vector3 ClosestPoint(const Vector3& p) const;
  // Distance along the unit direction `dir` to the surface; false when the ray misses or
  // starts inside.
  bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, float& distance, Vector3& normal) const;
  // The box case in the box's own frame (origin and direction already turned and moved
  // into it); the normal comes back in that frame too.
  static bool RaycastLocalBox(const Vector3& localOrigin, const Vector3& localDir, const Vector3& halfExtents,
                              float maxDistance, float& distance, Vector3& localNormal);
  Bounds WorldBounds() const;
  // The dimensions alone, to tell whether a shape must be rebuilt.
  bool SameDimensions(const ShapePlacement& o) const {
    return kind == o.kind && halfExtents == o.halfExtents && radius == o.radius && halfSegment == o.halfSegment &&
           axis == o.axis;
  }
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  Vector3 center{0.0f};

  // The body this collider belongs to: the nearest Rigidbody on this object or its parents.
  Rigidbody* attachedRigidbody() const;
  // World-space bounding box of the shape.
  Bounds bounds() const;
  Vector3 ClosestPoint(const Vector3& position) const { return Placement().ClosestPoint(position); }
  ShapePlacement Placement() const;
  // Whether this collider is currently part of the simulation.
  bool inSimulation() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The shape in the collider's own frame before scaling: kind and dimensions.
  virtual ShapePlacement LocalShape() const = 0;

 private:
  friend class PhysicsWorld;
  friend class CharacterMotor;
  struct Sim;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<Sim> sim_;
};

class BoxCollider : public Collider {
 public:
  Vector3 size{1.0f};

 protected:
  ShapePlacement LocalShape() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  ShapePlacement LocalShape() const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0/1/2 = X/Y/Z

 protected:
  ShapePlacement LocalShape() const override;
};

// Capsule of the given total height along `axis`, centred on `centre` (local, unscaled).
ShapePlacement CapsuleShape(const Vector3& centre, float radius, float height, int axis);

}  // namespace engine
