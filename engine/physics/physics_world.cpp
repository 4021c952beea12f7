/*
 * Keeps a Bullet world in step with the scene's colliders, bodies and joints, and runs the fixed
 * step. Sync carries scene changes over: Resolve makes a collider a part of a body or an object of
 * its own, PlaceStandalone and RebuildParts build the shapes, and ApplySettings copies mass, drag,
 * gravity and layer. Step syncs, lets Bullet solve, writes poses back, moves the motors and then
 * reports contacts. Transform versions tell what moved, so a pose written back must store its new
 * version too, or the next sync would take it for a change from outside.
 */
#include "engine/physics/physics_world.hpp"

#include "engine/core/insertion_sort.hpp"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/bullet_math.hpp"
#include "engine/physics/character_joint.hpp"
#include "engine/physics/character_motor.hpp"
#include "engine/physics/contact_tracker.hpp"
#include "engine/physics/sim_state.hpp"

namespace engine {

namespace {

// Contacts closer than this count as touching for collisions; resting bodies hover about it.
constexpr float kTouchDistance = 0.01f;

// The floor of 1e-4 keeps flat or zero sizes from giving Bullet a degenerate shape.
std::unique_ptr<btCollisionShape> MakeShape(const ShapePlacement& p) {
  switch (p.kind) {
    case ShapePlacement::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(bt::ToBt(glm::max(p.halfExtents, Vector3(1e-4f))));
      return box;
    }
    case ShapePlacement::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(p.radius, 1e-4f));
    case ShapePlacement::Kind::Capsule: {
      // Bullet's capsule height runs between the cap centres and leaves the caps out: half segment
      // 0.5 and radius 0.3 give h = 1 for a capsule 1.6 long.
      const float r = std::max(p.radius, 1e-4f), h = p.halfSegment * 2;
      if (p.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
      if (p.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
      return std::make_unique<btCapsuleShape>(r, h);
    }
  }
  return nullptr;
}

// Bullet damping d with (1 - d)^dt matching the usual per-step drag 1 - drag * dt.
float DampingFor(float drag, float dt) {
  // Drag 2 at dt 0.02 keeps 0.96 per step; 0.96^50 is about 0.13, so the damping is about 0.87,
  // and 0.13^0.02 is 0.96 again.
  const float keep = 1.0f - drag * dt;
  // Drag of 1/dt or more stops the body within a step; a negative base would turn the power into
  // NaN.
  if (keep <= 0) return 1.0f;
  return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

// What ShouldPair weighs for one side of a pair, whether that is a collider's own object or a
// body.
struct Role {
  int layer = 0;
  bool dynamic = false, mobile = false, trigger = false, motor = false;
};

}  // namespace

// The order of members matters: the dispatcher uses the config and the world uses all before it,
// so they are built in this order and destroyed in reverse.
struct PhysicsWorld::Bullet {
  struct Filter : btOverlapFilterCallback {
    PhysicsWorld* owner = nullptr;
    // Asked when two bounding boxes meet. An accepted pair is kept while the boxes overlap, so a
    // change of layer or role needs the object taken out and added again.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      return owner->ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                               static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
  };
  // Pools for 1024 touching pairs rather than Bullet's 4096: a room never has that many, and
  // writing out the larger pools cost every run milliseconds at start-up.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
  }
  btDefaultCollisionConfiguration config{PoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), bt_(std::make_unique<Bullet>()), contacts_(std::make_unique<ContactTracker>()) {
  // All bits set: each layer meets each other until IgnoreLayerCollision clears a bit.
  matrix_.fill(0xffffffffu);
  world_ = &bt_->world;
  broadphase_ = &bt_->broadphase;
  bt_->filter.owner = this;
  world_->getPairCache()->setOverlapFilterCallback(&bt_->filter);
  world_->setGravity(bt::ToBt(gravity));
  // Static colliders do not move by themselves; the ones we move get their bounds updated.
  world_->setForceUpdateAllAabbs(false);
  system_ = engine_.AddSystem(Phase::FixedStep, 0, [this] { Step(Time::kFixedDeltaTime); });
  // Objects enabled during play join lists that have room for a level's worth.
  colliders_.reserve(1024);
  bodies_.reserve(256);
  motors_.reserve(32);
  depthScratch_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
  // Goes first, so that no step can reach a world being taken apart.
  engine_.RemoveSystem(system_);
  // Constraints hold their bodies: they go first.
  for (CharacterJoint* j : joints_) {
    j->Release(nullptr);
    j->world_ = nullptr;
  }
  // Colliders and bodies are not owned here; a null world_ tells them that they belong to no
  // world.
  for (Collider* c : colliders_) {
    if (c->sim_->object) world_->removeCollisionObject(c->sim_->object.get());
    c->world_ = nullptr;
  }
  for (Rigidbody* b : bodies_) {
    if (b->sim_->inWorld) world_->removeRigidBody(b->sim_->body.get());
    b->sim_->inWorld = false;
    b->world_ = nullptr;
  }
}

// A standalone object names its collider directly. For a body, `part` is the child index in its
// compound; a body with a single part is answered even for an index such as -1. Otherwise an index
// out of range gives null.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int part) {
  if (Collider* c = SimCollider(o)) return c;
  if (Rigidbody* b = SimBody(o)) {
    const auto& parts = b->sim_->parts;
    if (part >= 0 && part < static_cast<int>(parts.size())) return parts[static_cast<std::size_t>(part)];
    if (parts.size() == 1) return parts[0];
  }
  return nullptr;
}

const std::vector<Collider*>& PhysicsWorld::PartsOf(const Rigidbody& b) { return b.sim_->parts; }

btRigidBody* PhysicsWorld::BulletBody(const Rigidbody& b) { return b.world_ ? b.sim_->body.get() : nullptr; }

// The stored placement serves only a standalone object whose transform has not changed since it
// was placed. Parts of a body have no object, so theirs is worked out on each call.
ShapePlacement PhysicsWorld::PlacementOf(const Collider& c) {
  return c.sim_ && c.sim_->object && c.sim_->version == c.transform().version() ? c.sim_->placed : c.Placement();
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  gravity = g;
  world_->setGravity(bt::ToBt(g));
  // Stores the opposite of the wanted flag, so that ApplySettings sees a difference and sets the
  // new gravity.
  for (Rigidbody* b : bodies_) b->sim_->gravity = !b->useGravity;  // re-applied at the next sync
}

bool PhysicsWorld::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
  // A lambda here shares the world's access to colliders' and bodies' simulation state.
  auto roleOf = [](const btCollisionObject* o) {
    Role r;
    if (Collider* c = SimCollider(o)) {
      r.layer = c->gameObject().layer();
      r.trigger = c->sim_->trigger;
      r.motor = c->sim_->motor;
      r.mobile = c->sim_->mobile;
    } else if (Rigidbody* body = SimBody(o)) {
      r.layer = body->gameObject().layer();
      r.dynamic = !body->sim_->kinematic;
      r.mobile = true;
    }
    return r;
  };
  // A body answers with its own object's layer here; the layers of its single parts are tested in
  // GatherContacts.
  const Role ra = roleOf(a), rb = roleOf(b);
  if (!LayersCollide(ra.layer, rb.layer)) return false;
  // Motors sweep by themselves; Bullet only needs them to push dynamic bodies.
  if (ra.motor || rb.motor) return ra.motor ? rb.dynamic : ra.dynamic;
  if (ra.dynamic || rb.dynamic) return true;
  // Without a dynamic body only triggers matter, and one side must be able to move: a kinematic
  // body meets a static trigger, but two static triggers make no pair.
  return (ra.trigger || rb.trigger) && (ra.mobile || rb.mobile);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Keeps the index inside the 32 rows: layer 33 becomes 1.
  a &= 31;
  b &= 31;
  const auto bit = [](int l) { return 1u << static_cast<unsigned>(l); };
  // Both rows change, so the matrix stays symmetric and the order of the two layers does not
  // matter.
  if (ignore) {
    matrix_[static_cast<std::size_t>(a)] &= ~bit(b);
    matrix_[static_cast<std::size_t>(b)] &= ~bit(a);
  } else {
    matrix_[static_cast<std::size_t>(a)] |= bit(b);
    matrix_[static_cast<std::size_t>(b)] |= bit(a);
  }
  // Pairs already made must be reconsidered: re-add the objects on either layer.
  for (Collider* c : colliders_)
    if (c->sim_->object && (c->sim_->layer == a || c->sim_->layer == b)) {
      RemoveObject(c->sim_->object.get(), false);
      AddObject(c->sim_->object.get(), false);
    }
  for (Rigidbody* body : bodies_)
    if (body->sim_->inWorld && (body->sim_->layer == a || body->sim_->layer == b)) {
      RemoveObject(body->sim_->body.get(), true);
      AddObject(body->sim_->body.get(), true);
    }
}

// The groups let all through on purpose: with an overlap callback set, Bullet asks that instead of
// comparing them.
void PhysicsWorld::AddObject(btCollisionObject* o, bool rigid) {
  if (rigid)
    world_->addRigidBody(static_cast<btRigidBody*>(o), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  else
    world_->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::RemoveObject(btCollisionObject* o, bool rigid) {
  if (rigid)
    world_->removeRigidBody(static_cast<btRigidBody*>(o));
  else
    world_->removeCollisionObject(o);
}

void PhysicsWorld::Add(Collider* c) {
  // Adding twice is harmless. The Bullet object is not made here but by Resolve at the next sync.
  if (c->world_ == this) return;
  if (!c->sim_) c->sim_ = std::make_unique<Collider::Sim>();
  c->world_ = this;
  c->sim_->motor = dynamic_cast<CharacterMotor*>(c) != nullptr;
  colliders_.push_back(c);
  if (c->sim_->motor) motors_.push_back(static_cast<CharacterMotor*>(c));
  topologyDirty_ = true;
}

void PhysicsWorld::Remove(Collider* c) {
  if (c->world_ != this) return;
  auto& s = *c->sim_;
  contacts_->Forget(c);
  if (s.body) {
    Rigidbody* body = s.body;
    // RebuildParts collects parts by this pointer, so it must be cleared first or the collider
    // would be taken in again.
    s.body = nullptr;
    // The compound still points at this collider's shape: rebuild it before the shape goes.
    RebuildParts(body);
  }
  if (s.object) {
    RemoveObject(s.object.get(), false);
    s.object.reset();
  }
  s.shape.reset();
  s.attached = nullptr;
  s.layer = -1;
  // No transform reaches this version, so a collider that is added again gets placed afresh.
  s.version = ~std::uint64_t{0};
  c->world_ = nullptr;
  std::erase(colliders_, c);
  if (s.motor) std::erase(motors_, static_cast<CharacterMotor*>(c));
}

void PhysicsWorld::Add(Rigidbody* b) {
  if (b->world_ == this) return;
  if (!b->sim_) b->sim_ = std::make_unique<Rigidbody::Sim>();
  auto& s = *b->sim_;
  b->world_ = this;
  std::vector<Collider*> parts = std::move(s.parts);  // its room is kept
  parts.clear();
  s = Rigidbody::Sim{};
  s.parts = std::move(parts);
  s.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(b->mass, nullptr, nullptr));
  s.body->setUserPointer(b);
  s.body->setUserIndex(static_cast<int>(SimKind::Body));
  // Bullet's own gravity is switched off for the body because ApplySettings sets one per body,
  // zero without useGravity.
  s.body->setFlags(s.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  s.body->setSleepingThresholds(0.05f, 0.05f);
  s.empty = std::make_unique<btEmptyShape>();
  // A body needs some shape before its parts are known, and again whenever it has none.
  s.body->setCollisionShape(s.empty.get());
  const Transform& t = b->transform();
  s.body->setWorldTransform(bt::MakeTransform(t.position(), t.rotation()));
  // Both poses start equal, or a kinematic body would get a speed from the jump between them in
  // its first step.
  s.body->setInterpolationWorldTransform(s.body->getWorldTransform());
  bodies_.push_back(b);
  topologyDirty_ = true;
}

void PhysicsWorld::Add(CharacterJoint* j) {
  if (j->world_ == this) return;
  j->world_ = this;
  joints_.push_back(j);
}

void PhysicsWorld::Remove(CharacterJoint* j) {
  if (j->world_ != this) return;
  j->Disconnect();
  j->world_ = nullptr;
  std::erase(joints_, j);
}

void PhysicsWorld::Remove(Rigidbody* b) {
  if (b->world_ != this) return;
  auto& s = *b->sim_;
  // A constraint must not outlive the Bullet body it holds.
  for (CharacterJoint* j : joints_) j->Release(b);
  for (Collider* c : colliders_) {
    // With neither owner nor object left, the collider fails the `same` test in Resolve, and the
    // next sync gives it an object of its own.
    if (c->sim_->body == b) c->sim_->body = nullptr;
    if (c->sim_->attached == b) c->sim_->attached = nullptr;
  }
  if (s.inWorld) RemoveObject(s.body.get(), true);
  s.inWorld = false;
  s.body.reset();
  s.compound.reset();
  s.parts.clear();
  b->world_ = nullptr;
  std::erase(bodies_, b);
  topologyDirty_ = true;  // its colliders become static
}

// Decides whether a collider is a part of a body's compound or an object of its own.
void PhysicsWorld::Resolve(Collider* c) {
  auto& s = *c->sim_;
  Rigidbody* attached = nullptr;
  // The nearest body wins, starting at the collider's own object. Bodies that are not in this
  // world are passed over, so an ancestor's may be taken instead.
  for (const Transform* t = &c->transform(); t && !attached; t = t->parent())
    for (auto& comp : t->gameObject().components())
      if (auto* b = dynamic_cast<Rigidbody*>(comp.get()); b && b->world_ == this) {
        attached = b;
        break;
      }
  if (s.motor) attached = nullptr;
  // The no-response flag belongs to a whole Bullet object, so a trigger cannot share a compound
  // with solid parts. It gets its own object, and `attached` still records the body it rides on.
  Rigidbody* owner = (!c->isTrigger && !s.motor) ? attached : nullptr;
  // The last condition catches a collider that has neither owner nor object yet and would
  // otherwise look unchanged.
  const bool same = s.attached == attached && s.body == owner && s.trigger == c->isTrigger &&
                    (owner != nullptr || s.object != nullptr);
  if (same) return;
  if (s.body) {
    // The old compound still lists this shape until Sync rebuilds it; the shape itself stays alive
    // in the collider.
    s.body->sim_->partsDirty = true;
    s.body = nullptr;
  }
  if (s.object) {
    RemoveObject(s.object.get(), false);
    s.object.reset();
  }
  s.attached = attached;
  s.trigger = c->isTrigger;
  s.mobile = attached != nullptr || s.motor;
  s.version = ~std::uint64_t{0};
  if (owner) {
    s.body = owner;
    owner->sim_->partsDirty = true;
    return;
  }
  s.object = std::make_unique<btCollisionObject>();
  s.object->setUserPointer(c);
  s.object->setUserIndex(static_cast<int>(SimKind::Collider));
  int flags = 0;
  if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  flags |= s.mobile ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  s.object->setCollisionFlags(flags);
  // Triggers and motors are always checked; static solids rest until something hits them.
  s.object->forceActivationState(s.trigger || s.mobile ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  PlaceStandalone(c);
}

void PhysicsWorld::PlaceStandalone(Collider* c) {
  auto& s = *c->sim_;
  const ShapePlacement p = c->Placement();
  const int layer = c->gameObject().layer();
  const bool reshape = !s.shape || !p.SameDimensions(s.built);
  const bool inWorld = s.layer >= 0;
  // The object leaves the world before its shape or layer changes, and adding it again makes
  // Bullet ask ShouldPair anew.
  if (inWorld && (reshape || layer != s.layer)) {
    RemoveObject(s.object.get(), false);
    s.layer = -1;
  }
  if (reshape) {
    s.shape = MakeShape(p);
    s.built = p;
  }
  // A new object for a collider that was a body's part keeps the shape it already has.
  if (s.object->getCollisionShape() != s.shape.get()) s.object->setCollisionShape(s.shape.get());
  s.object->setWorldTransform(bt::MakeTransform(p.centre, p.rotation));
  s.placed = p;
  if (s.layer < 0) {
    s.layer = layer;
    AddObject(s.object.get(), false);
  } else {
    // Only the pose changed. Bullet does not refresh the bounds of resting objects here, so
    // queries would look in the old place without this.
    world_->updateSingleAabb(s.object.get());
  }
  // Sync compares against these two to see whether the collider has changed.
  s.version = c->transform().version();
  s.local = c->LocalShape();
}

void PhysicsWorld::RebuildParts(Rigidbody* b) {
  auto& s = *b->sim_;
  s.partsDirty = false;
  // The body stays out while its shape is replaced; ApplySettings at the end puts it back.
  if (s.inWorld) {
    RemoveObject(s.body.get(), true);
    s.inWorld = false;
  }
  s.parts.clear();
  for (Collider* c : colliders_)
    if (c->sim_->body == b) s.parts.push_back(c);
  const Transform& bt = b->transform();
  const Vector3 origin = bt.position();
  const Quaternion inv = glm::inverse(bt.rotation());
  s.compound = s.parts.empty() ? nullptr : std::make_unique<btCompoundShape>(false, static_cast<int>(s.parts.size()));
  for (std::size_t i = 0; i < s.parts.size(); ++i) {
    Collider* c = s.parts[i];
    auto& cs = *c->sim_;
    const ShapePlacement p = c->Placement();
    if (!cs.shape || !p.SameDimensions(cs.built)) {
      cs.shape = MakeShape(p);
      cs.built = p;
    }
    // Matches the child index in the compound, by which ColliderOf finds the collider of a contact
    // point.
    cs.part = static_cast<int>(i);
    cs.version = c->transform().version();
    cs.local = c->LocalShape();
    // Brings the part into the body's frame: for an unturned body at x = 10, a part at x = 12 sits
    // at 2.
    s.compound->addChildShape(bt::MakeTransform(inv * (p.centre - origin), inv * p.rotation), cs.shape.get());
  }
  // The previous compound was destroyed above, so the body must get its new shape before it
  // returns to the world.
  s.body->setCollisionShape(s.compound ? static_cast<btCollisionShape*>(s.compound.get()) : s.empty.get());
  // ApplySettings uses at least 1e-7, so -1 differs from any mass and forces the inertia to be
  // worked out again.
  s.mass = -1;  // mass properties depend on the shape
  ApplySettings(b);
}

void PhysicsWorld::ApplySettings(Rigidbody* b) {
  auto& s = *b->sim_;
  btRigidBody& body = *s.body;
  const float mass = std::max(b->mass, 1e-7f);
  const bool reMass = s.mass != mass || s.kinematic != b->isKinematic;
  if (reMass) {
    // Pairs made for the old role no longer hold: adding the body again lets ShouldPair judge it
    // as kinematic or dynamic.
    if (s.inWorld) {
      RemoveObject(&body, true);
      s.inWorld = false;
    }
    s.mass = mass;
    s.kinematic = b->isKinematic;
    if (s.kinematic) {
      body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                             ~btCollisionObject::CF_STATIC_OBJECT);
      // Mass 0 means to Bullet that no force or impact moves the body.
      body.setMassProps(0, btVector3(0, 0, 0));
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
      body.setCollisionFlags(body.getCollisionFlags() &
                             ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
      // Stands in when the body has no parts from which to work out an inertia.
      btVector3 inertia(mass, mass, mass);
      if (s.compound) s.compound->calculateLocalInertia(mass, inertia);
      body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
    body.activate(true);
  }
  // A change of mass or kind also comes here, since a body that was kinematic had its gravity set
  // to zero.
  if (s.gravity != b->useGravity || reMass) {
    s.gravity = b->useGravity;
    body.setGravity(s.gravity && !s.kinematic ? bt::ToBt(gravity) * 1.0f : btVector3(0, 0, 0));
  }
  if (s.drag != b->drag || s.angularDrag != b->angularDrag) {
    s.drag = b->drag;
    s.angularDrag = b->angularDrag;
    body.setDamping(DampingFor(b->drag, Time::kFixedDeltaTime), DampingFor(b->angularDrag, Time::kFixedDeltaTime));
  }
  const int layer = b->gameObject().layer();
  if (s.inWorld && layer != s.layer) {
    RemoveObject(&body, true);
    s.inWorld = false;
  }
  if (!s.inWorld) {
    s.layer = layer;
    AddObject(&body, true);
    // Adding resets gravity to the world's; ours is per body.
    body.setGravity(s.gravity && !s.kinematic ? bt::ToBt(gravity) : btVector3(0, 0, 0));
    s.inWorld = true;
  }
}

void PhysicsWorld::Sync(bool force) {
  // This cheap test lets queries call Sync freely. It looks at neither isTrigger nor mass, so such
  // changes alone wait for the forced sync in Step.
  if (!force && !topologyDirty_ && Transform::globalVersion() == syncedTransforms_) return;
  if (topologyDirty_) {
    topologyDirty_ = false;
    for (std::size_t i = 0; i < colliders_.size(); ++i) Resolve(colliders_[i]);
    SortBodiesParentsFirst();
  }
  for (Collider* c : colliders_) {
    auto& s = *c->sim_;
    // The collider may have to move between a compound and an object of its own; bodies that this
    // marks dirty are rebuilt below.
    if (s.trigger != c->isTrigger) {
      Resolve(c);
      continue;
    }
    const std::uint64_t v = c->transform().version();
    // An unmoved collider may still have new dimensions, a new local centre or a new layer. For a
    // part the layer is not compared, since in Bullet its body's layer counts.
    if (v == s.version) {
      const ShapePlacement local = c->LocalShape();
      if (local.SameDimensions(s.local) && local.centre == s.local.centre &&
          (!s.object || c->gameObject().layer() == s.layer))
        continue;
    }
    // Only marked here, so a body with several changed parts is rebuilt once, in the loop over
    // bodies.
    if (s.body)
      s.body->sim_->partsDirty = true;
    else if (s.object)
      PlaceStandalone(c);
  }
  for (Rigidbody* b : bodies_) {
    auto& s = *b->sim_;
    if (s.partsDirty) RebuildParts(b);
    ApplySettings(b);
    const Transform& t = b->transform();
    // An untouched body keeps its simulated pose and may go on sleeping.
    if (t.version() == s.version) continue;
    s.version = t.version();
    const btTransform tr = bt::MakeTransform(t.position(), t.rotation());
    s.body->setWorldTransform(tr);
    // A kinematic body keeps its old interpolation pose, because Bullet takes its speed from the
    // difference: moved 0.02 in a step of 0.02 s, it pushes others at speed 1.
    if (!s.kinematic) s.body->setInterpolationWorldTransform(tr);
    // Forced, because Bullet otherwise ignores the call for kinematic bodies.
    s.body->activate(true);
    world_->updateSingleAabb(s.body.get());
  }
  syncedTransforms_ = Transform::globalVersion();
}

// A body under another body's object is written back after it, so that moving the parent
// does not carry the child away from where Bullet put it.
void PhysicsWorld::SortBodiesParentsFirst() {
  depthScratch_.clear();
  bool sorted = true;
  for (Rigidbody* b : bodies_) {
    int depth = 0;
    for (const Transform* t = b->transform().parent(); t; t = t->parent()) ++depth;
    // Holds while the depths do not fall: 0, 1, 1 needs no sorting, 0, 2, 1 does.
    sorted = sorted && (depthScratch_.empty() || depthScratch_.back().first <= depth);
    depthScratch_.emplace_back(depth, b);
  }
  if (sorted) return;
  InsertionSort(depthScratch_, [](const auto& x, const auto& y) { return x.first < y.first; });
  for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i] = depthScratch_[i].second;
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* b : bodies_) {
    auto& s = *b->sim_;
    // Kinematic bodies follow their transforms, not the reverse, and sleeping ones have not moved;
    // writing them would only raise versions.
    if (s.kinematic || !s.inWorld || !s.body->isActive()) continue;
    const btTransform& tr = s.body->getWorldTransform();
    Transform& t = b->transform();
    t.SetPositionAndRotation(bt::FromBt(tr.getOrigin()), bt::FromBt(tr.getRotation()));
    // Without this the next sync would see a moved transform and wake the body, so it could not
    // come to rest.
    s.version = t.version();
    // Parts moved with the body; that is not a change to rebuild for.
    for (Collider* c : s.parts)
      if (c) c->sim_->version = c->transform().version();
  }
}

void PhysicsWorld::Step(float dt) {
  Sync(true);
  for (Rigidbody* b : bodies_) {
    auto& s = *b->sim_;
    ApplySettings(b);
    if (s.kinematic) continue;
    btRigidBody& body = *s.body;
    // Taken before the solver changes it, so that contact hooks can still learn the speed of the
    // impact.
    s.preStepVelocity = body.getLinearVelocity();
    if (!s.acceleration.isZero() || !s.angularAcceleration.isZero()) {
      // What was gathered since the last step is applied once and cleared: an acceleration of 10
      // over 0.02 s adds 0.2.
      body.setLinearVelocity(body.getLinearVelocity() + s.acceleration * dt);
      body.setAngularVelocity(body.getAngularVelocity() + s.angularAcceleration * dt);
      s.acceleration.setZero();
      s.angularAcceleration.setZero();
    }
  }
  for (std::size_t i = 0; i < joints_.size(); ++i) joints_[i]->Prepare();
  // With 0 substeps Bullet advances by exactly dt, without saving up time or interpolating poses.
  world_->stepSimulation(dt, 0);
  ++steps_;
  WriteBack();
  // Motors move after the write-back, when the transforms of dynamic bodies already hold this
  // step's poses.
  for (std::size_t i = 0; i < motors_.size(); ++i) motors_[i]->Simulate(dt);
  // No real version equals this, so the first query after the step, even one from a contact hook,
  // makes a full sync.
  syncedTransforms_ = ~std::uint64_t{0};
  GatherContacts();
  // Hooks run last, when the poses of the step are settled and the manifolds are no longer being
  // read.
  contacts_->Dispatch();
}

void PhysicsWorld::GatherContacts() {
  contacts_->Begin();
  auto eligible = [this](Collider* a, Collider* b, bool trigger) {
    // Bullet paired whole bodies by the body's layer; here each part's own layer decides.
    if (!LayersCollide(a->gameObject().layer(), b->gameObject().layer())) return false;
    if (trigger) return a->sim_->mobile || b->sim_->mobile;
    auto dynamicPart = [](Collider* c) { return c->sim_->body && !c->sim_->body->isKinematic; };
    return dynamicPart(a) || dynamicPart(b);
  };
  btDispatcher& dispatcher = bt_->dispatcher;
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Collider* a = ColliderOf(m->getBody0(), pt.m_index0);
      Collider* b = ColliderOf(m->getBody1(), pt.m_index1);
      // Contacts of motors come from their own list below and would otherwise be reported twice.
      if (!a || !b || a == b || a->sim_->motor || b->sim_->motor) continue;
      const bool trigger = a->isTrigger || b->isTrigger;
      // Manifolds also keep points that are near but apart, with a positive distance. At 0.004 a
      // solid pair counts as touching and a trigger does not; at -0.002 both do.
      if (pt.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
      if (!eligible(a, b, trigger)) continue;
      // Bullet's normal on B points towards A, the direction Touch expects.
      contacts_->Touch(a, b, trigger, bt::FromBt(pt.getPositionWorldOnB()), bt::FromBt(pt.m_normalWorldOnB),
                       pt.getDistance());
    }
  }
  for (CharacterMotor* motor : motors_)
    motor->ForEachContact([&](Collider* other, const Vector3& point, const Vector3& normal, float distance) {
      const bool trigger = other->isTrigger;
      // A motor reports triggers and parts of dynamic bodies; walls and kinematic bodies give no
      // events.
      if (!trigger && !(other->sim_->body && !other->sim_->body->isKinematic)) return;
      if (!LayersCollide(motor->gameObject().layer(), other->gameObject().layer())) return;
      contacts_->Touch(motor, other, trigger, point, normal, distance);
    });
}

}  // namespace engine
