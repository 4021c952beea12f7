#pragma once
// A ball-and-socket joint with a cone of swing and a limited twist, between the body on this
// object and `connectedBody` (Bullet's cone-twist constraint). The pose the two bodies have
// when the joint is made is its neutral pose: the limits are measured from there. The joint
// exists while both bodies are in the simulation and is made again when they are back.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/math.hpp"

class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class CharacterJoint : public Component {
 public:
  CharacterJoint();
  ~CharacterJoint() override;

  Handle<Rigidbody> connectedBody;
  Vector3 anchor{0.0f};          // the joint's point, in this object's local space
  Vector3 axis{0.0f, 1.0f, 0.0f};  // twist axis, local; the cone of swing opens around it
  float swingLimit = 45.0f;      // degrees the axis may tilt from its neutral direction (90 at most)
  float twistLimit = 20.0f;      // degrees of turn about the axis, either way
  bool enableCollision = false;  // whether the two joined bodies still collide

  // Whether a constraint joins the two bodies now.
  bool connected() const;
  // The joint's point on either body, in world space (they part when the joint is stretched).
  Vector3 WorldAnchor() const;
  Vector3 ConnectedWorldAnchor() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  struct Sim;
  // Called by the world before each step: makes the constraint once both bodies are in the
  // simulation, and lets it act only while one of them is dynamic.
  void Prepare();
  // Called by the world when `body` leaves the simulation (null: the world goes away).
  void Release(const Rigidbody* body);
  void Disconnect();

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<Sim> sim_;
};

}  // namespace engine
