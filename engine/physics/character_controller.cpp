/*
 * Turns player inputs into a planar move vector and steers the motor with it. SetInputs stores the
 * movement and any jump request, and resizes the capsule for crouching at once; the driver
 * callbacks UpdateVelocity and UpdateRotation later read what was stored. Enabling installs this
 * object as the motor's driver, and disabling clears it.
 */
#include "engine/physics/character_controller.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/reflect.hpp"

namespace engine {

namespace {

// The camera's turn about the vertical; none for a missing (all-zero) rotation.
Quaternion PlanarRotation(const Quaternion& camera) {
  const float n2 = camera.w * camera.w + camera.x * camera.x + camera.y * camera.y + camera.z * camera.z;
  if (n2 < 1e-12f) return math::Identity();
  const Quaternion q = camera / std::sqrt(n2);
  Vector3 f = q * math::kForward;
  f.y = 0;
  if (glm::dot(f, f) < 1e-10f) {
    f = q * math::kUp;  // looking straight down or up: the camera's up gives the heading
    f.y = 0;
  }
  if (glm::dot(f, f) < 1e-10f) return math::Identity();
  return math::LookRotation(glm::normalize(f));
}

}  // namespace

void CharacterController::SetInputs(const PlayerCharacterInputs& in) {
  // Clamping stops diagonals from being faster: axes (1, 1) become about (0.71, 0.71), while a
  // half-pushed stick keeps its 0.5.
  const Vector3 local = math::ClampMagnitude(Vector3(in.MoveAxisRight, 0, in.MoveAxisForward), 1.0f);
  moveInput_ = PlanarRotation(in.CameraRotation) * local;
  moveInput_.y = 0;
  // Set but not cleared here, so a later call without JumpDown cannot lose a press before
  // UpdateVelocity has seen it.
  if (in.JumpDown) jumpRequested_ = true;
  CharacterMotor* m = motor.get();
  if (!m) return;
  if (in.CrouchDown && !crouching_) {
    crouching_ = true;
    // Saved only on the change to crouching; a repeated CrouchDown would otherwise store the
    // crouched size as the standing one.
    standingHeight_ = m->height;
    standingOffset_ = m->yOffset;
    m->SetCapsuleDimensions(m->radius, CrouchedCapsuleHeight, CrouchedCapsuleHeight * 0.5f);
  } else if (in.CrouchUp && crouching_) {
    crouching_ = false;
    m->SetCapsuleDimensions(m->radius, standingHeight_, standingOffset_);
  }
}

void CharacterController::OnEnable() {
  if (!motor) motor.reset(gameObject().GetComponent<CharacterMotor>());
  if (CharacterMotor* m = motor.get()) m->SetDriver(this);
}

void CharacterController::OnDisable() {
  if (CharacterMotor* m = motor.get()) m->SetDriver(nullptr);
}

void CharacterController::UpdateVelocity(CharacterMotor& m, Vector3& velocity, float dt) {
  const bool grounded = m.isGrounded();
  const float speed = grounded ? MaxStableMoveSpeed : MaxAirMoveSpeed;
  const float sharpness = grounded ? StableMovementSharpness : AirMovementSharpness;
  // With sharpness 15 and a step of 1/60 s, 1 - exp(-0.25) closes about 22% of the gap. Two half
  // steps close the same share, so the step length does not alter the feel.
  const Vector3 target = moveInput_ * speed;
  // Exponential approach: never overshoots the target, so never beyond the top speed.
  velocity = glm::mix(velocity, target, 1.0f - std::exp(-sharpness * dt));
  // Matters when the top speed drops, as on landing with a higher air speed than ground speed.
  velocity = math::ClampMagnitude(velocity, speed);
  if (jumpRequested_ && grounded) m.ForceUnground(JumpSpeed);
  // Cleared even in the air, so a press made there is dropped, not kept for the landing.
  jumpRequested_ = false;
}

void CharacterController::UpdateRotation(CharacterMotor&, Quaternion& rotation, float dt) {
  // Without input the facing is kept; normalising a zero vector below would give NaN.
  if (glm::dot(moveInput_, moveInput_) < 1e-10f || OrientationSharpness <= 0) return;
  Vector3 forward = rotation * math::kForward;
  forward.y = 0;
  if (glm::dot(forward, forward) < 1e-10f) forward = math::kForward;
  const Vector3 want = glm::normalize(moveInput_);
  const float t = 1.0f - std::exp(-OrientationSharpness * dt);
  // Turn about the vertical by a share of the remaining angle.
  const float angle = math::SignedAngle(glm::normalize(forward), want, math::kUp);
  // Facing yaw 0 and wanting 90, sharpness 10 over 1/60 s turns about 13.8 degrees. Rebuilding the
  // rotation from yaw alone also removes any pitch or roll.
  const float yaw = std::atan2(forward.x, forward.z) * math::kRad2Deg + angle * t;
  rotation = math::Euler(0, yaw, 0);
}

ENGINE_REFLECT(CharacterController, "CharacterController") {
  type.base<Component>()
      .ENGINE_FIELD(MaxStableMoveSpeed).range(0, 100)
      .ENGINE_FIELD(StableMovementSharpness)
      .ENGINE_FIELD(OrientationSharpness)
      .ENGINE_FIELD(MaxAirMoveSpeed).range(0, 100)
      .ENGINE_FIELD(AirMovementSharpness)
      .ENGINE_FIELD(JumpSpeed).range(0, 100)
      .ENGINE_FIELD(CrouchedCapsuleHeight).range(0, 100)
      .ENGINE_FIELD(motor);
}

}  // namespace engine
