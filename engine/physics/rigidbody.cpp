/*
 * Turns calls for velocity, force, torque and sleep into operations on one Bullet body. They go
 * through Live, which first brings Bullet up to date with moved transforms and changed settings,
 * so they act on current state. While the body is out of the world Live gives null: pushes do
 * nothing, and reads fall back to zero, false or the transform.
 */
#include "engine/physics/rigidbody.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/reflect.hpp"
#include "engine/physics/bullet_math.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/sim_state.hpp"

namespace engine {

// Made with the component, as a collider's is: enabling the body mid-play allocates no state.
Rigidbody::Rigidbody() : sim_(std::make_unique<Sim>()) { sim_->parts.reserve(8); }

// Defined here because the unique_ptr needs the complete Sim to delete it. A body that was never
// enabled has no world to leave.
Rigidbody::~Rigidbody() {
  if (world_) world_->Remove(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(this); }

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(this);
}

// Sync comes first so that the body reflects added or removed colliders before its settings are
// applied. The cast is there because const getters also have to push pending settings.
btRigidBody* Rigidbody::Live() const {
  if (!world_) return nullptr;
  world_->Sync();
  world_->ApplySettings(const_cast<Rigidbody*>(this));
  return sim_->body.get();
}

// Pushes the change at once; writing the field directly leaves Bullet on the old value until the
// next Live call or step.
void Rigidbody::set_isKinematic(bool kinematic) {
  isKinematic = kinematic;
  Live();
}

void Rigidbody::set_mass(float m) {
  mass = m;
  Live();
}

Vector3 Rigidbody::velocity() const {
  btRigidBody* b = Live();
  return b ? bt::FromBt(b->getLinearVelocity()) : Vector3(0.0f);
}

Vector3 Rigidbody::velocityBeforeStep() const {
  if (!world_) return Vector3(0.0f);
  return isKinematic ? velocity() : bt::FromBt(sim_->preStepVelocity);
}

void Rigidbody::set_velocity(const Vector3& v) {
  if (btRigidBody* b = Live(); b && !isKinematic) {
    b->setLinearVelocity(bt::ToBt(v));
    // Bullet does not move a sleeping body, so a new velocity would have no effect without waking
    // it.
    b->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  btRigidBody* b = Live();
  return b ? bt::FromBt(b->getAngularVelocity()) : Vector3(0.0f);
}

void Rigidbody::set_angularVelocity(const Vector3& w) {
  if (btRigidBody* b = Live(); b && !isKinematic) {
    b->setAngularVelocity(bt::ToBt(w));
    b->activate(true);
  }
}

Vector3 Rigidbody::position() const {
  if (btRigidBody* b = Live()) return bt::FromBt(b->getWorldTransform().getOrigin());
  return transform().position();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  btRigidBody* b = Live();
  if (!b || isKinematic) return;
  const btVector3 f = bt::ToBt(force);
  // With mass 2 and a step of 0.02 s, a Force of 10 adds 0.1 to the speed by the end of the step,
  // while an Impulse of 10 adds 5 immediately.
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(f); break;
    case ForceMode::Acceleration: sim_->acceleration += f; break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f); break;
  }
  b->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  btRigidBody* b = Live();
  if (!b || isKinematic) return;
  const btVector3 t = bt::ToBt(torque);
  switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    case ForceMode::Acceleration: sim_->angularAcceleration += t; break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t); break;
  }
  b->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  // Turns the torque from the body's axes to world axes: after a quarter turn about +y, a torque
  // about local x acts about world -z.
  const Quaternion r = Live() ? bt::FromBt(sim_->body->getWorldTransform().getRotation()) : transform().rotation();
  AddTorque(r * torque, mode);
}

void Rigidbody::AddExplosionForce(float strength, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  btRigidBody* b = Live();
  if (!b || isKinematic) return;
  const Vector3 bodyCentre = position();
  // Distance to the nearest solid part; a body without parts is measured at its centre.
  float distance = glm::length(bodyCentre - centre);
  bool anyPart = false;
  for (Collider* c : sim_->parts) {
    if (!c) continue;
    const float d = glm::length(c->ClosestPoint(centre) - centre);
    // The first part replaces the centre distance even when it is larger; later parts can only
    // lower it.
    distance = anyPart ? std::min(distance, d) : d;
    anyPart = true;
  }
  if (radius > 0 && distance > radius) return;
  // At distance 1 with radius 4 the falloff is 0.75, so a strength of 100 pushes with 75.
  const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  const Vector3 from = centre - math::kUp * upwardsModifier;
  const Vector3 dir = bodyCentre - from;
  const float len = glm::length(dir);
  // With no direction to push in, dividing by the length would give NaN or huge values.
  if (len < 1e-6f) return;
  AddForce(dir / len * (strength * falloff), mode);
}

void Rigidbody::Sleep() {
  if (btRigidBody* b = Live()) {
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->clearForces();
    // The forced call also overrides states that setActivationState leaves alone, such as disabled
    // deactivation.
    b->forceActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = Live()) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = Live();
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

ENGINE_REFLECT(Rigidbody, "Rigidbody") {
  type.base<Component>()
      .ENGINE_FIELD(mass)
      .ENGINE_FIELD(isKinematic)
      .ENGINE_FIELD(useGravity)
      .ENGINE_FIELD(drag)
      .ENGINE_FIELD(angularDrag)
      .ENGINE_METHOD(Sleep)
      .ENGINE_METHOD(WakeUp);
}

}  // namespace engine
