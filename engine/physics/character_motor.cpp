#include "engine/physics/character_motor.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/reflect.hpp"
#include "engine/physics/bullet_math.hpp"
#include "engine/physics/capsule_reach.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/sim_state.hpp"

namespace engine {

namespace {

// Gap kept between the capsule and what it touches, so that the next sweep starts free.
constexpr float kSkin = 0.01f;
// Bounds the work in tight corners; whatever movement is left after the fourth hit is dropped for
// this step.
constexpr int kSlideIterations = 4;

// Whether the motor on `layer` is blocked by (or, with `touching`, touches) what `o` stands
// for. Dynamic bodies do not block: the motor pushes them as a body of infinite mass.
// Colliders on the motor's own object never count: a capsule left beside it would hold it.
bool Blocks(const PhysicsWorld& world, const btCollisionObject* self, int layer, const btCollisionObject* o,
            bool touching) {
  if (o == self) return false;
  const GameObject* own = &static_cast<const Collider*>(self->getUserPointer())->gameObject();
  if (Collider* c = SimCollider(o)) {
    if ((c->isTrigger && !touching) || &c->gameObject() == own) return false;
    return world.LayersCollide(layer, c->gameObject().layer());
  }
  if (Rigidbody* b = SimBody(o))
    return &b->gameObject() != own && (touching || b->isKinematic) && world.LayersCollide(layer, b->gameObject().layer());
  return false;
}

// Shapes farther apart than this get no contact from Bullet's contact tests (past the
// distance asked for) nor a hit from its sweeps (which stop within a millimetre), so only
// nearer shapes are handed to them. Bullet rounds a box's edges inwards, never outwards.
// Below the skin, so that the floor a motor stands on is left out of its sideways moves.
constexpr float kReachSlack = 5e-3f;

// Where Bullet has a primitive shape, as a placement; false for a body's compound.
bool BulletPlacement(const btCollisionObject* o, ShapePlacement& p) {
  const btCollisionShape* shape = o->getCollisionShape();
  const btTransform& t = o->getWorldTransform();
  p.centre = bt::FromBt(t.getOrigin());
  p.rotation = bt::FromBt(t.getRotation());
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      p.kind = ShapePlacement::Kind::Box;
      p.halfExtents = bt::FromBt(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
      return true;
    case SPHERE_SHAPE_PROXYTYPE:
      p.kind = ShapePlacement::Kind::Sphere;
      p.radius = static_cast<const btSphereShape*>(shape)->getRadius();
      return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      p.kind = ShapePlacement::Kind::Capsule;
      p.radius = capsule->getRadius();
      p.halfSegment = capsule->getHalfHeight();
      p.axis = capsule->getUpAxis();
      return true;
    }
    default: return false;
  }
}

// The motor's capsule placed by `t`.
CapsuleSpan SpanAt(const btCollisionShape* shape, const btTransform& t) {
  const auto* capsule = static_cast<const btCapsuleShape*>(shape);
  const btVector3 half = t.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
  return {bt::FromBt(t.getOrigin() - half), bt::FromBt(t.getOrigin() + half), capsule->getRadius()};
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, const PhysicsWorld& w, const btCollisionObject* s, int l,
                const CapsuleSpan& start)
      : ClosestConvexResultCallback(from, to), world(w), self(s), layer(l), dir((to - from).normalized()),
        span(start), delta(bt::FromBt(to - from)) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!Blocks(world, self, layer, o, false)) return false;
    ShapePlacement p;
    return !BulletPlacement(o, p) || SweptCapsuleMayReach(span, delta, p, kReachSlack);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n =
        normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces we move along or away from do not stop us.
    if (n.dot(dir) > -1e-4f) return 1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const PhysicsWorld& world;
  const btCollisionObject* self;
  int layer;
  btVector3 dir;
  CapsuleSpan span;
  Vector3 delta;
};

struct ContactCallback : btCollisionWorld::ContactResultCallback {
  ContactCallback(const PhysicsWorld& w, const btCollisionObject* s, int l, bool t)
      : world(w), self(s), layer(l), triggers(t), span(SpanAt(s->getCollisionShape(), s->getWorldTransform())) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!Blocks(world, self, layer, o, triggers)) return false;
    if (triggers && !RaisesEvents(o)) return false;
    ShapePlacement p;
    return !BulletPlacement(o, p) || CapsuleMayReach(span, p, reach);
  }
  // What the contacts of a step are for: triggers and the dynamic bodies the motor pushes.
  static bool RaisesEvents(const btCollisionObject* o) {
    if (Collider* c = SimCollider(o)) return c->isTrigger;
    if (Rigidbody* b = SimBody(o)) return !b->isKinematic;
    return false;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    const bool selfIsA = w0->getCollisionObject() == self;
    const btCollisionObject* other = selfIsA ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = PhysicsWorld::ColliderOf(other, selfIsA ? index1 : index0);
    if (!c) return 0;
    // Normal pointing from the other towards the motor.
    const Vector3 n = bt::FromBt(selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
    const Vector3 p = bt::FromBt(selfIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
    onPoint(c, p, n, cp.getDistance());
    return 0;
  }
  const PhysicsWorld& world;
  const btCollisionObject* self;
  int layer;
  bool triggers;
  CapsuleSpan span;
  float reach = kReachSlack;  // kept past the contact distance asked for
  std::function<void(Collider*, const Vector3&, const Vector3&, float)> onPoint;
};

}  // namespace

ShapePlacement CharacterMotor::LocalShape() const { return CapsuleShape({0, yOffset, 0}, radius, height, 1); }

void CharacterMotor::SetCapsuleDimensions(float r, float h, float offset) {
  radius = r;
  height = h;
  yOffset = offset;
  // Without a world only the fields change; with one, the Bullet object is updated now instead of
  // at the next Simulate.
  if (!world_) return;
  world_->Sync();
  if (sim_->object) world_->PlaceStandalone(this);
}

void CharacterMotor::ForceUnground(float upwardSpeed) {
  // Falling speed is discarded first, so a jump of 10 while falling at 3 gives 10 rather than 7;
  // upward speed already present is added to.
  vertical_ = std::max(vertical_, 0.0f) + upwardSpeed;
  ungroundRequested_ = true;
}

void CharacterMotor::OnEnable() {
  grounded_ = false;
  vertical_ = 0;
  Collider::OnEnable();
}

void CharacterMotor::OnDisable() { Collider::OnDisable(); }

bool CharacterMotor::IsStable(const Vector3& normal) const {
  // Compares cosines: a limit of 60 degrees accepts normals whose y is 0.5 or more, and the small
  // margin keeps a slope exactly at the limit from failing through rounding.
  return normal.y >= std::cos(maxStableSlopeAngle * math::kDeg2Rad) - 1e-4f;
}

void CharacterMotor::PlaceObject(const Vector3& position) {
  // The given position is the object's origin while Bullet needs the capsule's centre, so the
  // current offset between the two is added.
  const Vector3 centre = position + (Placement().centre - transform().position());
  sim_->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt::ToBt(centre)));
}

bool CharacterMotor::Sweep(const Vector3& from, const Vector3& delta, Hit& hit) {
  const float len = glm::length(delta);
  if (len < 1e-7f) return false;
  const Vector3 offset = Placement().centre - transform().position();
  const btVector3 a = bt::ToBt(from + offset), b = bt::ToBt(from + offset + delta);
  const btTransform ta(btQuaternion::getIdentity(), a), tb(btQuaternion::getIdentity(), b);
  SweepCallback cb(a, b, *world_, sim_->object.get(), gameObject().layer(), SpanAt(sim_->shape.get(), ta));
  world_->bullet().convexSweepTest(static_cast<const btConvexShape*>(sim_->shape.get()), ta, tb, cb);
  if (!cb.hasHit()) return false;
  hit.distance = cb.m_closestHitFraction * len;
  hit.normal = glm::normalize(bt::FromBt(cb.m_hitNormalWorld));
  return true;
}

Vector3 CharacterMotor::SlideMove(Vector3 position, Vector3 move) {
  Vector3 firstPlane(0.0f);
  bool hadPlane = false;
  for (int i = 0; i < kSlideIterations; ++i) {
    const float len = glm::length(move);
    if (len < 1e-6f) break;
    const Vector3 dir = move / len;
    Hit hit;
    if (!Sweep(position, move, hit)) {
      position += move;
      break;
    }
    // Stops kSkin short: a hit at 0.5 allows 0.49 of travel, and the rest of the move is kept for
    // sliding. The clamp prevents a step backwards when the surface is already nearer than the
    // skin.
    const float travel = std::max(0.0f, hit.distance - kSkin);
    position += dir * travel;
    move = dir * (len - travel);
    // A normal almost straight up or down is exempt from the flattening below, because its
    // horizontal part is too short to normalise reliably.
    Vector3 n = hit.normal;
    // On the ground, walls are vertical: sliding along them must not lift us.
    if (grounded_ && !IsStable(n) && std::abs(n.y) < 0.999f) n = glm::normalize(Vector3(n.x, 0, n.z));
    if (hadPlane && glm::dot(firstPlane, n) < 0.999f) {
      // In a crease between two planes: only the line along both is free.
      const Vector3 crease = glm::cross(firstPlane, n);
      const float cl = glm::length(crease);
      move = cl > 1e-5f ? crease / cl * glm::dot(move, crease / cl) : Vector3(0.0f);
    } else {
      move -= n * glm::dot(move, n);
    }
    firstPlane = n;
    hadPlane = true;
  }
  return position;
}

Vector3 CharacterMotor::Depenetrate(Vector3 position) {
  for (int i = 0; i < 4; ++i) {
    PlaceObject(position);
    ContactCallback cb(*world_, sim_->object.get(), gameObject().layer(), false);
    Vector3 push(0.0f);
    // Only the deepest contact counts in a pass, and overlaps of 1e-4 or less are ignored. A depth
    // of 0.05 pushes by 0.0501, and the next pass tests again from there.
    float deepest = -1e-4f;
    cb.onPoint = [&](Collider*, const Vector3&, const Vector3& n, float d) {
      if (d < deepest) {
        deepest = d;
        push = n * (-d + 1e-4f);
      }
    };
    world_->bullet().contactTest(sim_->object.get(), cb);
    if (push == Vector3(0.0f)) break;
    position += push;
  }
  return position;
}

bool CharacterMotor::ProbeGround(Vector3& position, float distance) {
  Hit hit;
  // A hit on a slope that is too steep counts as no ground, and position and groundNormal_ then
  // stay as they were.
  if (!Sweep(position, Vector3(0, -distance, 0), hit) || !IsStable(hit.normal)) return false;
  position.y -= std::max(0.0f, hit.distance - kSkin);
  groundNormal_ = hit.normal;
  return true;
}

void CharacterMotor::Simulate(float dt) {
  if (!world_ || !sim_->object || !isActiveAndEnabled()) return;
  Transform& t = transform();
  // The transform was moved or the capsule resized since it was last placed, so the Bullet object
  // must catch up before the queries below use it.
  if (t.version() != sim_->version || !Placement().SameDimensions(sim_->built)) world_->PlaceStandalone(this);

  Vector3 planar = driver_ ? planar_ : baseVelocity;
  Quaternion rotation = t.rotation();
  if (driver_) {
    driver_->UpdateVelocity(*this, planar, dt);
    driver_->UpdateRotation(*this, rotation, dt);
  }
  planar.y = 0;

  Vector3 position = Depenetrate(t.position());
  // A requested unground counts as airborne at once; otherwise the branch below would zero the
  // jump speed held in vertical_.
  const bool wasGrounded = grounded_ && !ungroundRequested_;
  ungroundRequested_ = false;
  Vector3 move = planar * dt;
  if (wasGrounded) {
    vertical_ = 0;
    // Follow the ground's slope, keeping the planar pace.
    const float len = glm::length(move);
    if (len > 0 && groundNormal_.y < 0.9999f) {
      // The double cross product lays the move along the slope without turning it sideways. On a
      // 45 degree rise, a move of 0.2 becomes about 0.14 forward and 0.14 up.
      const Vector3 tangent = glm::cross(groundNormal_, glm::cross(move, math::kUp));
      if (glm::length(tangent) > 1e-6f) move = glm::normalize(tangent) * len;
    }
  } else {
    vertical_ += world_->gravity.y * dt;
    move += Vector3(0, vertical_ * dt, 0);
  }
  grounded_ = wasGrounded;
  position = SlideMove(position, move);
  // Rising motion does not land, or a jump would be snapped back. A capsule that was grounded
  // searches down by groundSnapDistance to keep contact on descending ground; one in the air lands
  // only within 0.02.
  grounded_ = vertical_ <= 0 && ProbeGround(position, wasGrounded ? groundSnapDistance : 2 * kSkin);
  if (grounded_) vertical_ = 0;
  planar_ = planar;

  t.SetPositionAndRotation(position, rotation);
  // Depenetrate left the Bullet object at a trial position, so it is placed again to match the
  // final transform.
  world_->PlaceStandalone(this);
}

void CharacterMotor::ForEachContact(const ContactFn& fn) {
  if (!world_ || !sim_->object) return;
  ContactCallback cb(*world_, sim_->object.get(), gameObject().layer(), true);
  cb.m_closestDistanceThreshold = 0.01f;
  cb.reach = cb.m_closestDistanceThreshold + kReachSlack;
  cb.onPoint = [&](Collider* c, const Vector3& p, const Vector3& n, float d) {
    if (c->isTrigger && d > 0) return;
    fn(c, p, n, d);
  };
  world_->bullet().contactTest(sim_->object.get(), cb);
}

ENGINE_REFLECT(CharacterMotor, "CharacterMotor") {
  type.base<Collider>()
      .ENGINE_FIELD(radius).range(0, 10)
      .ENGINE_FIELD(height).range(0, 100)
      .ENGINE_FIELD(yOffset)
      .ENGINE_FIELD(maxStableSlopeAngle).range(0, 90)
      .ENGINE_FIELD(groundSnapDistance).range(0, 10);
}

}  // namespace engine
