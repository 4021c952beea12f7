#pragma once
// The per-engine physics world: Bullet's dynamics world, the colliders and bodies in it,
// the layer collision matrix, and the fixed step (kinematic bodies follow their transforms,
// Bullet steps, character motors move, contacts are dispatched).
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/collider.hpp"

class btBroadphaseInterface;
class btCollisionObject;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class CharacterJoint;
class CharacterMotor;
class Collider;
class ContactTracker;
class Rigidbody;

class PhysicsWorld : public Service {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  static PhysicsWorld& Get() { return Engine::Get().GetService<PhysicsWorld>(); }

  void Add(Collider* c);
  void Remove(Collider* c);
  void Add(Rigidbody* b);
  void Remove(Rigidbody* b);
  void Add(CharacterJoint* j);
  void Remove(CharacterJoint* j);

  // Brings Bullet up to date with colliders, bodies and transforms that changed. Without
  // `force` it returns at once when no transform moved and nothing was added or removed;
  // field and layer changes alone are then picked up at the next step.
  void Sync(bool force = false);
  // One fixed step of `dt` seconds.
  void Step(float dt);

  bool LayersCollide(int a, int b) const { return (matrix_[static_cast<std::size_t>(a & 31)] >> (b & 31)) & 1u; }
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool queriesHitTriggers = true;
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  std::int64_t stepCount() const { return steps_; }

  // The collider that a Bullet object (and, for bodies, compound part) stands for.
  static Collider* ColliderOf(const btCollisionObject* object, int part);
  // The solid colliders a body is made of (null where one left since the last rebuild).
  static const std::vector<Collider*>& PartsOf(const Rigidbody& b);
  // A body's Bullet object while it is in the simulation, else null.
  static btRigidBody* BulletBody(const Rigidbody& b);
  // Where a collider's shape is: cached for colliders of their own, live for body parts.
  static ShapePlacement PlacementOf(const Collider& c);
  void SetGravity(const Vector3& g);
  btDiscreteDynamicsWorld& bullet() { return *world_; }
  btBroadphaseInterface& broadphase() { return *broadphase_; }
  const std::vector<Collider*>& colliders() const { return colliders_; }

  // Pushes a body's changed settings (mass, kinematic, gravity, drag, layer) to Bullet.
  void ApplySettings(Rigidbody* b);
  // Whether Bullet should pair two objects at all (layers and who can touch whom).
  bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;

 private:
  friend class CharacterMotor;
  struct Bullet;
  void Resolve(Collider* c);
  void PlaceStandalone(Collider* c);
  void RebuildParts(Rigidbody* b);
  void AddObject(btCollisionObject* o, bool rigid);
  void RemoveObject(btCollisionObject* o, bool rigid);
  void SortBodiesParentsFirst();
  void WriteBack();
  void GatherContacts();

  Engine& engine_;
  std::unique_ptr<Bullet> bt_;
  btDiscreteDynamicsWorld* world_ = nullptr;
  btBroadphaseInterface* broadphase_ = nullptr;
  std::unique_ptr<ContactTracker> contacts_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<CharacterMotor*> motors_;
  std::vector<CharacterJoint*> joints_;
  std::vector<std::pair<int, Rigidbody*>> depthScratch_;
  std::array<std::uint32_t, 32> matrix_;
  std::uint64_t syncedTransforms_ = ~std::uint64_t{0};
  bool topologyDirty_ = true;
  std::int64_t steps_ = 0;
  int system_ = 0;
};

}  // namespace engine
