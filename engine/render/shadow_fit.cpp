#include "engine/render/shadow_fit.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
float RoundUp(float v, float step) { return std::max(step, std::ceil(v / step) * step); }
}  // namespace

void ShadowFit::Begin(const Matrix4& cameraInvViewProj, const Vector3& lightDirection, float maxHalfSize, int mapSize,
                      float floorY) {
  mapSize_ = std::max(1, mapSize);
  // A fixed orientation (not the camera's), so turning the camera does not swim the texels.
  dir_ = glm::normalize(lightDirection);
  const Vector3 ref = std::abs(glm::dot(dir_, math::kForward)) > 0.99f ? math::kUp : math::kForward;
  right_ = glm::normalize(glm::cross(dir_, ref));
  up_ = glm::cross(right_, dir_);

  min_ = Vector3(1e30f);
  max_ = Vector3(-1e30f);
  const float cap = std::max(kSizeStep, maxHalfSize);
  for (int corner = 0; corner < 4; ++corner) {
    const float x = (corner & 1) ? 1.0f : -1.0f, y = (corner & 2) ? 1.0f : -1.0f;
    Vector4 a = cameraInvViewProj * Vector4(x, y, -1.0f, 1.0f), b = cameraInvViewProj * Vector4(x, y, 1.0f, 1.0f);
    const Vector3 nearP = Vector3(a) / a.w, farP = Vector3(b) / b.w;
    // Looking at the horizon, keep to the part the cap can cover, nearest the camera.
    const float reach = std::min(1.0f, 2.0f * cap / std::max(1e-6f, glm::length(farP - nearP)));
    for (const float h : {floorY, floorY + kReceiverTop}) {
      // Where the corner ray meets the plane, else where it leaves the frustum.
      float t = reach;
      if (nearP.y <= h) t = 0.0f;
      else if (farP.y < h) t = std::min(reach, (h - nearP.y) / (farP.y - nearP.y));
      const Vector3 p = ToLight(nearP + (farP - nearP) * t);
      min_ = glm::min(min_, p);
      max_ = glm::max(max_, p);
    }
  }
  const float hx = RoundUp(std::min(cap, (max_.x - min_.x) * 0.5f), kSizeStep);
  const float hy = RoundUp(std::min(cap, (max_.y - min_.y) * 0.5f), kSizeStep);
  const float tx = 2.0f * hx / static_cast<float>(mapSize_), ty = 2.0f * hy / static_cast<float>(mapSize_);
  const float cx = std::round((min_.x + max_.x) * 0.5f / tx) * tx, cy = std::round((min_.y + max_.y) * 0.5f / ty) * ty;
  min_.x = cx - hx, max_.x = cx + hx;
  min_.y = cy - hy, max_.y = cy + hy;
  nearZ_ = min_.z;
  farZ_ = max_.z;
}

bool ShadowFit::AddCaster(const Bounds& bounds, const Matrix4& model) {
  Vector3 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const Vector3 c((i & 1) ? bounds.max.x : bounds.min.x, (i & 2) ? bounds.max.y : bounds.min.y,
                    (i & 4) ? bounds.max.z : bounds.min.z);
    const Vector3 p = ToLight(Vector3(model * Vector4(c, 1.0f)));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Beside the box, or wholly beyond every receiver along the light: no shadow to cast.
  if (hi.x < min_.x || lo.x > max_.x || hi.y < min_.y || lo.y > max_.y || lo.z > farZ_) return false;
  min_.z = std::min(min_.z, lo.z);
  return true;
}

ShadowView ShadowFit::Finish() const {
  const float nearZ = min_.z - 0.1f, farZ = max_.z + 0.1f;
  Matrix4 view(1.0f);  // rows: right, up, -dir (GL looks down -Z)
  for (int c = 0; c < 3; ++c) {
    view[c][0] = right_[c];
    view[c][1] = up_[c];
    view[c][2] = -dir_[c];
  }
  ShadowView out;
  out.viewProj = glm::ortho(min_.x, max_.x, min_.y, max_.y, nearZ, farZ) * view;
  out.texelWorld = std::max(max_.x - min_.x, max_.y - min_.y) / static_cast<float>(mapSize_);
  out.depthRange = farZ - nearZ;
  return out;
}

}  // namespace engine
