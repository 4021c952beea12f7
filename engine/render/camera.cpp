/*
 * Turns a camera's transform and lens fields into view and projection matrices, and uses them to
 * carry points between the world, the viewport and window pixels. The window size is asked of
 * RenderWorld on each call and not kept here, so a resize shows at the next query. Enabled cameras
 * register with that same RenderWorld, and main() searches its list.
 */
#include "engine/render/camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/render_world.hpp"

namespace engine {

ENGINE_REFLECT(Camera, "Camera") {
  type.base<Component>()
      .ENGINE_FIELD(fieldOfView)
      .ENGINE_FIELD(nearClipPlane)
      .ENGINE_FIELD(farClipPlane)
      .ENGINE_FIELD(aspect)
      .ENGINE_FIELD(backgroundColor)
      .ENGINE_FIELD(depth);
}

void Camera::OnEnable() {
  // The flag pairs one Add with one Remove, however often the enable and disable calls repeat.
  if (!registered_) Engine::Get().GetService<RenderWorld>().Add(this);
  registered_ = true;
}

void Camera::OnDisable() {
  if (registered_) Engine::Get().GetService<RenderWorld>().Remove(this);
  registered_ = false;
}

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  auto* world = Engine::Get().FindService<RenderWorld>();
  if (!world || world->cameras().empty()) return nullptr;
  for (Camera* c : world->cameras())
    if (c->CompareTag("MainCamera")) return c;
  return world->cameras().front();
}

float Camera::effectiveAspect() const { return aspect > 0 ? aspect : viewAspect(); }

float Camera::viewAspect() const {
  const Vector2 s = Engine::Get().GetService<RenderWorld>().screenSize();
  // A window of no height counts as square, which avoids a division by zero.
  return s.y > 0 ? s.x / s.y : 1.0f;
}

float Camera::viewFieldOfView() const { return FieldOfViewHolding(fieldOfView, effectiveAspect(), viewAspect()); }

float FieldOfViewHolding(float fieldOfView, float frameAspect, float viewAspect) {
  // A 60 degree view with a square frame on a 0.5 wide screen: tan(30) * 1 / 0.5 = 1.155, whose
  // arctangent is 49.1, so the view opens to about 98 degrees.
  if (frameAspect <= 0 || viewAspect <= 0 || viewAspect >= frameAspect) return fieldOfView;
  // Same horizontal reach as the frame: tan(v'/2) * view = tan(v/2) * frame.
  const float half = std::tan(fieldOfView * 0.5f * math::kDeg2Rad) * frameAspect / viewAspect;
  return 2.0f * std::atan(half) * math::kRad2Deg;
}

PixelRect FitAspect(Vector2 screen, float aspect) {
  PixelRect r{0, 0, screen.x, screen.y};
  if (aspect <= 0 || screen.x <= 0 || screen.y <= 0) return r;
  // With aspect 1 a 1920x1080 screen is too wide: the width becomes 1080 and x is 420. At
  // 1080x1920 the other branch gives height 1080 and y 420.
  if (screen.x > screen.y * aspect) {
    r.width = std::max(1.0f, std::round(screen.y * aspect));
    r.x = std::floor((screen.x - r.width) * 0.5f);
  } else {
    r.height = std::max(1.0f, std::round(screen.x / aspect));
    r.y = std::floor((screen.y - r.height) * 0.5f);
  }
  return r;
}

PixelRect Camera::pixelRect() const {
  const Vector2 s = Engine::Get().GetService<RenderWorld>().screenSize();
  return {0, 0, s.x, s.y};
}

Matrix4 Camera::viewMatrix() const {
  // Mirror Z: game forward (+Z) is GL's -Z.
  const Matrix4 flip = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1));
  // Scale is left out, so a scaled object does not distort what its camera sees.
  const Matrix4 world = glm::translate(Matrix4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  return flip * glm::inverse(world);
}

Matrix4 Camera::projectionMatrix() const {
  return glm::perspective(viewFieldOfView() * math::kDeg2Rad, viewAspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector4 view = viewMatrix() * Vector4(world, 1.0f);
  const Vector4 clip = projectionMatrix() * view;
  // w is the distance in front of the camera, so it nears zero beside it; the floor keeps the
  // division finite. Behind the camera w is negative and x and y come out mirrored, so check z
  // before using them.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  const PixelRect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

ScreenRay ScreenPointToRay(Vector2 pixel, Vector2 screen, const Matrix4& viewProjection) {
  // Pixel 0 maps to -1 and the full width to +1; a window without size yields the centre.
  const float x = screen.x > 0 ? 2.0f * pixel.x / screen.x - 1.0f : 0.0f;
  const float y = screen.y > 0 ? 2.0f * pixel.y / screen.y - 1.0f : 0.0f;
  const Matrix4 inverse = glm::inverse(viewProjection);
  Vector4 nearPoint = inverse * Vector4(x, y, -1, 1);
  Vector4 farPoint = inverse * Vector4(x, y, 1, 1);
  // Unprojected points are homogeneous: each needs its own divide by w before the two can be
  // subtracted.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return ScreenRay{Vector3(nearPoint), glm::normalize(Vector3(farPoint - nearPoint))};
}

ScreenRay Camera::ScreenPointToRay(const Vector2& screen) const {
  return engine::ScreenPointToRay(screen, Engine::Get().GetService<RenderWorld>().screenSize(), screenViewProjection());
}

}  // namespace engine
