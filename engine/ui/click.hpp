#pragma once
// Clicks on scene colliders: a finger touching down casts a ray from the camera through
// its pixel, and every enabled component of the object whose collider is hit first hears
// OnMouseDown. By default it looks through the main camera with the physics raycast and
// leaves touches on UI buttons to the UI; tests may plug in their own sources.
#include <cstdint>
#include <functional>

#include "engine/core/engine.hpp"
#include "engine/math/math.hpp"
#include "engine/render/camera.hpp"
#include "engine/rx/disposable.hpp"

namespace engine {

class GameObject;
struct FingerEvent;

class ClickRaiser : public Service {
 public:
  // Colliders on the layer "Ignore Raycast" are never clicked.
  static constexpr std::uint32_t kLayerMask = ~(1u << 2);

  // Fills the current camera's view-projection; false while there is no camera.
  using CameraSource = std::function<bool(Matrix4& viewProjection)>;
  // The object of the nearest collider on the mask hit by the ray, or null.
  using Raycast = std::function<GameObject*(const ScreenRay& ray, std::uint32_t layerMask)>;
  // True when the UI takes the touch at this pixel (a button), so the scene does not.
  using UiBlocker = std::function<bool(Vector2 pixel)>;

  explicit ClickRaiser(Engine& engine);
  ~ClickRaiser() override;
  static ClickRaiser& Get();

  void SetCamera(CameraSource camera) { camera_ = std::move(camera); }
  void SetRaycast(Raycast raycast) { raycast_ = std::move(raycast); }
  void SetUiBlocker(UiBlocker blocker) { blocker_ = std::move(blocker); }

  // Clicks whatever collider is under the pixel; returns its object, or null.
  GameObject* ClickAt(Vector2 pixel);

 private:
  void OnFingerDown(const FingerEvent& e);
  CameraSource camera_;
  Raycast raycast_;
  UiBlocker blocker_;
  rx::Disposable subscription_;
};

}  // namespace engine
