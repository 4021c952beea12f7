#pragma once
// A kinematic capsule that moves by sweeping and sliding along solid colliders, keeps to
// the ground under gravity and takes part in triggers. A controller on the same object
// decides its velocity and rotation each fixed step; disabling the motor stops it.
#include <functional>

#include "engine/physics/collider.hpp"

namespace engine {

class CharacterMotor;

// What a motor asks of whoever drives it, once per fixed step.
class CharacterMotorDriver {
 public:
  virtual ~CharacterMotorDriver() = default;
  // `velocity` is the planar velocity of the last step; write the wanted one.
  virtual void UpdateVelocity(CharacterMotor& motor, Vector3& velocity, float dt) = 0;
  virtual void UpdateRotation(CharacterMotor& motor, Quaternion& rotation, float dt) = 0;
};

class CharacterMotor : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  float yOffset = 1.0f;  // height of the capsule's centre above the object's origin
  float maxStableSlopeAngle = 60.0f;
  float groundSnapDistance = 0.3f;

  // Takes effect at once, for the next sweep and for queries.
  void SetCapsuleDimensions(float radius, float height, float yOffset);
  void SetDriver(CharacterMotorDriver* driver) { driver_ = driver; }

  bool isGrounded() const { return grounded_; }
  Vector3 groundNormal() const { return groundNormal_; }
  // Velocity of the last step, the vertical fall included.
  Vector3 velocity() const { return planar_ + Vector3(0, vertical_, 0); }
  // Planar velocity used when no driver is set.
  Vector3 baseVelocity{0.0f};
  // Adds an upward speed and leaves the ground (a jump).
  void ForceUnground(float upwardSpeed);

  void OnEnable() override;
  void OnDisable() override;

  // Physics world bookkeeping. The contacts are those that raise events: with triggers and
  // with the dynamic bodies the motor pushes.
  void Simulate(float dt);
  using ContactFn = std::function<void(Collider* other, const Vector3& point, const Vector3& normal, float distance)>;
  void ForEachContact(const ContactFn& fn);

 protected:
  ShapePlacement LocalShape() const override;

 private:
  struct Hit {
    float distance = 0;
    Vector3 normal{0.0f};
  };
  bool Sweep(const Vector3& from, const Vector3& delta, Hit& hit);
  Vector3 SlideMove(Vector3 position, Vector3 move);
  Vector3 Depenetrate(Vector3 position);
  bool ProbeGround(Vector3& position, float distance);
  void PlaceObject(const Vector3& position);
  bool IsStable(const Vector3& normal) const;

  CharacterMotorDriver* driver_ = nullptr;
  Vector3 planar_{0.0f};
  float vertical_ = 0;
  bool grounded_ = false;
  bool ungroundRequested_ = false;
  Vector3 groundNormal_{0, 1, 0};
};

}  // namespace engine
