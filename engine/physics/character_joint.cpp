#include "engine/physics/character_joint.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/physics/bullet_math.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

namespace {
constexpr int kSolverIterations = 20;
constexpr float kMaxSwing = 90.0f;
}  // namespace

struct CharacterJoint::Sim {
  std::unique_ptr<btConeTwistConstraint> constraint;
  // What the constraint was made between; a body made again is a new Bullet object.
  Rigidbody* body = nullptr;
  Rigidbody* other = nullptr;
  btRigidBody* bulletBody = nullptr;
  btRigidBody* bulletOther = nullptr;
};

CharacterJoint::CharacterJoint() : sim_(std::make_unique<Sim>()) {}

CharacterJoint::~CharacterJoint() {
  if (world_) world_->Remove(this);
}

void CharacterJoint::OnEnable() { PhysicsWorld::Get().Add(this); }

void CharacterJoint::OnDisable() {
  if (world_) world_->Remove(this);
}

bool CharacterJoint::connected() const { return sim_->constraint != nullptr; }

Vector3 CharacterJoint::WorldAnchor() const {
  if (!sim_->constraint) return transform().TransformPoint(anchor);
  return bt::FromBt(sim_->bulletBody->getWorldTransform() * sim_->constraint->getAFrame().getOrigin());
}

Vector3 CharacterJoint::ConnectedWorldAnchor() const {
  if (!sim_->constraint) return WorldAnchor();
  return bt::FromBt(sim_->bulletOther->getWorldTransform() * sim_->constraint->getBFrame().getOrigin());
}

void CharacterJoint::Prepare() {
  Rigidbody* body = gameObject().GetComponent<Rigidbody>();
  Rigidbody* other = connectedBody.get();
  btRigidBody* a = body ? PhysicsWorld::BulletBody(*body) : nullptr;
  btRigidBody* b = other ? PhysicsWorld::BulletBody(*other) : nullptr;
  auto& s = *sim_;
  if (s.constraint && (s.body != body || s.other != other || s.bulletBody != a || s.bulletOther != b)) Disconnect();
  if (!a || !b || a == b) return;
  if (!s.constraint) {
    // Both frames are the same world frame now, so the current pose is the neutral one.
    const btTransform& ta = a->getWorldTransform();
    const btTransform& tb = b->getWorldTransform();
    const Vector3 localAxis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : math::kUp;
    btTransform frameA(shortestArcQuat(btVector3(1, 0, 0), bt::ToBt(localAxis)),
                       ta.invXform(bt::ToBt(transform().TransformPoint(anchor))));
    const btTransform frameB = tb.inverse() * ta * frameA;
    s.constraint = std::make_unique<btConeTwistConstraint>(*a, *b, frameA, frameB);
    s.body = body;
    s.other = other;
    s.bulletBody = a;
    s.bulletOther = b;
    // Chains of light limbs on a heavy trunk need more passes than contacts do to hold together.
    s.constraint->setOverrideNumSolverIterations(kSolverIterations);
    world_->bullet().addConstraint(s.constraint.get(), !enableCollision);
  }
  // Bullet's cone does not hold still when it opens wider than a right angle.
  const float swing = std::clamp(swingLimit, 0.0f, kMaxSwing) * math::kDeg2Rad;
  const float twist = std::clamp(twistLimit, 0.0f, 180.0f) * math::kDeg2Rad;
  s.constraint->setLimit(swing, swing, twist);
  // Between two bodies that do not move by themselves there is nothing to solve.
  s.constraint->setEnabled(!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject());
}

void CharacterJoint::Release(const Rigidbody* body) {
  if (!body || body == sim_->body || body == sim_->other) Disconnect();
}

void CharacterJoint::Disconnect() {
  auto& s = *sim_;
  if (s.constraint && world_) world_->bullet().removeConstraint(s.constraint.get());
  s = Sim{};
}

ENGINE_REFLECT(CharacterJoint, "CharacterJoint") {
  type.base<Component>()
      .ENGINE_FIELD(connectedBody)
      .ENGINE_FIELD(anchor)
      .ENGINE_FIELD(axis)
      .ENGINE_FIELD(swingLimit)
      .ENGINE_FIELD(twistLimit)
      .ENGINE_FIELD(enableCollision);
}

}  // namespace engine
