#pragma once
// Drives the CharacterMotor on the same object from move inputs: planar movement relative
// to a camera's yaw, at no more than MaxStableMoveSpeed with a smooth acceleration, turning
// to face where it moves.
#include "engine/core/handle.hpp"
#include "engine/physics/character_motor.hpp"

namespace engine {

struct PlayerCharacterInputs {
  float MoveAxisForward = 0;
  float MoveAxisRight = 0;
  // All four components zero: no camera, the axes are the world's.
  Quaternion CameraRotation{0, 0, 0, 0};
  bool JumpDown = false;
  bool CrouchDown = false;
  bool CrouchUp = false;
};

class CharacterController : public Component, public CharacterMotorDriver {
 public:
  float MaxStableMoveSpeed = 10.0f;
  float StableMovementSharpness = 15.0f;
  float OrientationSharpness = 10.0f;
  float MaxAirMoveSpeed = 10.0f;
  float AirMovementSharpness = 5.0f;
  float JumpSpeed = 10.0f;
  float CrouchedCapsuleHeight = 1.0f;
  Handle<CharacterMotor> motor;  // the motor on this object when left empty

  void SetInputs(const PlayerCharacterInputs& inputs);
  // The last input as a world-space planar vector of length at most 1.
  const Vector3& moveInput() const { return moveInput_; }
  bool isCrouching() const { return crouching_; }

  void OnEnable() override;
  void OnDisable() override;
  void UpdateVelocity(CharacterMotor& m, Vector3& velocity, float dt) override;
  void UpdateRotation(CharacterMotor& m, Quaternion& rotation, float dt) override;

 private:
  Vector3 moveInput_{0.0f};
  bool jumpRequested_ = false;
  bool crouching_ = false;
  float standingHeight_ = 0, standingOffset_ = 0;
};

}  // namespace engine
