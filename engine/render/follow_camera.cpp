#include "engine/render/follow_camera.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"

#include <algorithm>

namespace engine {

ENGINE_REFLECT(FollowCamera, "FollowCamera") {
  type.base<Component>()
      .ENGINE_FIELD(target)
      .ENGINE_FIELD(pitch)
      .ENGINE_FIELD(yaw)
      .ENGINE_FIELD(distance).range(0, 1000)
      .ENGINE_FIELD(frameWidth)
      .ENGINE_FIELD(offset)
      .ENGINE_FIELD(smoothTime).range(0, 10)
      .ENGINE_FIELD(keepInBounds)
      .ENGINE_FIELD(boundsMin)
      .ENGINE_FIELD(boundsMax)
      .ENGINE_FIELD(keepTarget)
      .ENGINE_METHOD(Snap);
}

void FollowCamera::Punch(float zoomTo, float seconds) {
  punchZoom_ = zoomTo;
  punchSeconds_ = std::max(seconds, 0.05f);
  punchStart_ = GameTime().unscaledTime();
}

float FollowCamera::zoom() const {
  const double t = (GameTime().unscaledTime() - punchStart_) / punchSeconds_;
  if (t < 0 || t >= 1) return 1.0f;
  // In over the first fifth, out over the rest, both eased.
  const float in = static_cast<float>(t < 0.2 ? t / 0.2 : 1.0 - (t - 0.2) / 0.8);
  const float s = in * in * (3 - 2 * in);
  return 1.0f + (punchZoom_ - 1.0f) * s;
}

FollowCamera::Footprint FollowCamera::GroundFootprint(float dist) const {
  float tx = 0, ty = 0;
  HalfTangents(tx, ty);
  const Quaternion rot = DesiredRotation();
  const Vector3 eye = -(rot * math::kForward) * dist;  // the focus at the origin
  Footprint f{1e30f, -1e30f, 1e30f, -1e30f};
  for (int i = 0; i < 4; ++i) {
    Vector3 ray = rot * Vector3((i & 1) ? tx : -tx, (i & 2) ? ty : -ty, 1.0f);
    // A ray at or above the horizon would meet the floor nowhere: take it far out.
    const float down = std::min(ray.y, -0.05f);
    const float t = std::min(-eye.y / down, dist * 6.0f);
    const Vector3 hit = eye + ray * t;
    f.minX = std::min(f.minX, hit.x), f.maxX = std::max(f.maxX, hit.x);
    f.minZ = std::min(f.minZ, hit.z), f.maxZ = std::max(f.maxZ, hit.z);
  }
  return f;
}

void FollowCamera::HalfTangents(float& tx, float& ty) const {
  const Camera* cam = gameObject().GetComponent<Camera>();
  // What the screen shows, which holds at least the camera's frame.
  const float vfov = (cam ? cam->viewFieldOfView() : 60.0f) * math::kDeg2Rad;
  ty = std::tan(vfov * 0.5f);
  tx = ty * (cam ? cam->viewAspect() : 1.0f);
}

Vector2 FollowCamera::ViewportFrom(const Vector3& focus, float dist, const Vector3& point) const {
  float tx = 0, ty = 0;
  HalfTangents(tx, ty);
  const Quaternion rot = DesiredRotation();
  const Vector3 local = glm::inverse(rot) * (point - (focus - (rot * math::kForward) * dist));
  if (local.z <= 1e-4f) return Vector2(-1.0f);
  return {0.5f + 0.5f * local.x / (local.z * tx), 0.5f + 0.5f * local.y / (local.z * ty)};
}

Vector3 FollowCamera::Focus() const {
  const Vector3 at = (target ? target->transform().position() : Vector3(0.0f)) + offset;
  Vector3 focus = at + lean;
  if (!keepInBounds) return focus;
  const float dist = FramingDistance() * zoom();
  const Footprint f = GroundFootprint(dist);
  // Inside the room on each axis, or centred on it where the view is the larger.
  auto fit = [](float want, float lo, float hi) { return lo <= hi ? std::clamp(want, lo, hi) : (lo + hi) * 0.5f; };
  focus.x = fit(focus.x, boundsMin.x - f.minX, boundsMax.x - f.maxX);
  focus.z = fit(focus.z, boundsMin.z - f.minZ, boundsMax.z - f.maxZ);
  // The target itself stays well inside the view: back off towards it as far as needed
  // (the view is narrow near its bottom edge, so this is measured on screen).
  const Vector3 target_ = target ? target->transform().position() : Vector3(0.0f);
  auto keeps = [&](const Vector3& from) {
    const Vector2 v = ViewportFrom(from, dist, target_);
    return v.x >= keepTarget && v.x <= 1 - keepTarget && v.y >= keepTarget && v.y <= 1 - keepTarget;
  };
  if (keeps(focus)) return focus;
  const Vector3 free = at + lean;
  float lo = 0, hi = 1;  // share of the way back to the unbounded focus
  for (int i = 0; i < 12; ++i) {
    const float mid = (lo + hi) * 0.5f;
    (keeps(glm::mix(focus, free, mid)) ? hi : lo) = mid;
  }
  return glm::mix(focus, free, hi);
}

float FollowCamera::FramingDistance() const {
  const Camera* cam = gameObject().GetComponent<Camera>();
  if (!cam) return distance;
  const float vfov = cam->fieldOfView * math::kDeg2Rad;
  const float hfov = 2.0f * std::atan(std::tan(vfov * 0.5f) * cam->effectiveAspect());
  return std::max(distance, frameWidth * 0.5f / std::tan(hfov * 0.5f));
}

Vector3 FollowCamera::DesiredPosition() const {
  return Focus() - (DesiredRotation() * math::kForward) * (FramingDistance() * zoom());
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
