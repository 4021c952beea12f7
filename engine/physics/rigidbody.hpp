#pragma once
// A body simulated by Bullet from the solid colliders on its object and its children.
// Kinematic bodies follow their transforms; dynamic ones write their placement back.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/math/math.hpp"

class btRigidBody;

namespace engine {

class PhysicsWorld;

enum class ForceMode {
  Force,          // over one step, scaled by mass: dv = F dt / m
  Acceleration,   // over one step, ignoring mass: dv = a dt
  Impulse,        // at once, scaled by mass: dv = J / m
  VelocityChange  // at once: dv = v
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0.0f;
  float angularDrag = 0.05f;

  void set_isKinematic(bool kinematic);
  void set_mass(float m);

  Vector3 velocity() const;
  void set_velocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second
  void set_angularVelocity(const Vector3& w);
  Vector3 position() const;
  Vector3 worldCenterOfMass() const { return position(); }
  // Velocity at the start of the last fixed step (what a collision in that step met).
  Vector3 velocityBeforeStep() const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // Pushes away from `centre` with `strength` falling off linearly with the distance from
  // `centre` to the nearest collider of this body, to nothing at `radius` (0: no fall-off).
  // The direction runs from `centre` lowered by `upwardsModifier` to the body's centre.
  void AddExplosionForce(float strength, const Vector3& centre, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  struct Sim;
  // Applies changed settings to Bullet; null while out of the simulation.
  btRigidBody* Live() const;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<Sim> sim_;
};

}  // namespace engine
