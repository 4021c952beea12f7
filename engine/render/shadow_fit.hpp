#pragma once
// Fits the directional light's orthographic shadow view to what the camera sees: the
// part of the floor (and of anything up to receiverTop above it) inside the camera's
// frustum, in a light space with a fixed orientation. The box is snapped to whole texels
// and its size rounded up, so a camera that moves leaves the shadows still on screen.
// Casters outside the box cannot shadow it (the projection is along the light) and are
// rejected; the others set the depth range.
#include "engine/math/bounds.hpp"
#include "engine/math/math.hpp"

namespace engine {

struct ShadowView {
  Matrix4 viewProj{1.0f};    // world to the shadow map's clip space (depth -1..1)
  float texelWorld = 0.0f;   // the larger side of one shadow texel, in world units
  float depthRange = 1.0f;   // world units from depth 0 to depth 1
};

class ShadowFit {
 public:
  static constexpr float kReceiverTop = 2.0f;  // highest receiving surface worth covering
  static constexpr float kSizeStep = 0.5f;     // box sizes are whole multiples of this

  // `cameraInvViewProj` inverts the camera's view-projection; `maxHalfSize` caps the half
  // size of the box (world units); `floorY` is the height of the floor.
  void Begin(const Matrix4& cameraInvViewProj, const Vector3& lightDirection, float maxHalfSize, int mapSize,
             float floorY = 0.0f);
  // True when a mesh with local `bounds` at `model` can shadow the box.
  bool AddCaster(const Bounds& bounds, const Matrix4& model);
  ShadowView Finish() const;

  // The box in light space: x, y across the light, z the distance along it.
  const Vector3& boxMin() const { return min_; }
  const Vector3& boxMax() const { return max_; }

 private:
  Vector3 ToLight(const Vector3& world) const { return {glm::dot(world, right_), glm::dot(world, up_), glm::dot(world, dir_)}; }

  Vector3 dir_{0.0f, -1.0f, 0.0f}, right_{1.0f, 0.0f, 0.0f}, up_{0.0f, 0.0f, 1.0f};
  Vector3 min_{0.0f}, max_{0.0f};
  float nearZ_ = 0.0f, farZ_ = 0.0f;
  int mapSize_ = 1024;
};

}  // namespace engine
