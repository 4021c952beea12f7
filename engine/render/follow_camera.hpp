#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/math.hpp"

namespace engine {

class GameObject;

// Frames a target from above at an angle. Portrait first: the distance grows until
// `frameWidth` metres across the target fit the screen's narrow width.
class FollowCamera : public Component {
 public:
  Handle<GameObject> target;
  float pitch = 55.0f;        // degrees below the horizon
  float yaw = 0.0f;           // heading the camera looks along
  float distance = 10.0f;     // at least this far from the target
  float frameWidth = 7.0f;    // metres across that stay in view
  Vector3 offset{0.0f, 0.0f, 0.0f};  // added to the target's position
  float smoothTime = 0.12f;   // seconds to close most of the gap; 0 snaps

  void Start() override;
  void LateUpdate() override;

  // Where the camera wants to be for the target's current position.
  Vector3 DesiredPosition() const;
  Quaternion DesiredRotation() const { return math::Euler(pitch, yaw, 0.0f); }
  float FramingDistance() const;
  void Snap();
};

}  // namespace engine
