#include "engine/render/follow_camera.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"

namespace engine {

ENGINE_REFLECT(FollowCamera, "FollowCamera") {
  type.base<Component>()
      .ENGINE_FIELD(target)
      .ENGINE_FIELD(pitch)
      .ENGINE_FIELD(yaw)
      .ENGINE_FIELD(distance)
      .ENGINE_FIELD(frameWidth)
      .ENGINE_FIELD(offset)
      .ENGINE_FIELD(smoothTime)
      .method("Snap", &FollowCamera::Snap);
}

float FollowCamera::FramingDistance() const {
  const Camera* cam = gameObject().GetComponent<Camera>();
  if (!cam) return distance;
  const float vfov = cam->fieldOfView * math::kDeg2Rad;
  const float hfov = 2.0f * std::atan(std::tan(vfov * 0.5f) * cam->effectiveAspect());
  return std::max(distance, frameWidth * 0.5f / std::tan(hfov * 0.5f));
}

Vector3 FollowCamera::DesiredPosition() const {
  const Vector3 focus = (target ? target->transform().position() : Vector3(0.0f)) + offset;
  return focus - (DesiredRotation() * math::kForward) * FramingDistance();
}

void FollowCamera::Snap() { transform().SetPositionAndRotation(DesiredPosition(), DesiredRotation()); }

void FollowCamera::Start() { Snap(); }

void FollowCamera::LateUpdate() {
  const float dt = GameTime().unscaledDeltaTime();
  const Vector3 want = DesiredPosition();
  // Exponential approach: frame-rate independent, never overshoots.
  const float t = smoothTime <= 0 ? 1.0f : 1.0f - std::exp(-dt * 3.0f / smoothTime);
  transform().SetPositionAndRotation(glm::mix(transform().position(), want, t), DesiredRotation());
}

}  // namespace engine
