#pragma once
#include "engine/core/component.hpp"
#include "engine/math/math.hpp"

namespace engine {

struct ScreenRay {
  Vector3 origin{0.0f};                 // on the near plane
  Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length, away from the camera
};

// The ray through a screen pixel (origin bottom left, y up) of a `screen`-sized window.
// `viewProjection` maps world points to GL clip space (depth -1 at the near plane).
ScreenRay ScreenPointToRay(Vector2 pixel, Vector2 screen, const Matrix4& viewProjection);

// A part of the window in pixels, from the bottom left.
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// Where a view of `aspect` (width / height; 0 or less: the window's own) goes in a
// `screen`-sized window: the largest centred rect of that aspect, whole pixels, with bars
// above and below on a taller screen and beside it on a wider one. A forced aspect never
// stretches the picture.
PixelRect FitAspect(Vector2 screen, float aspect);

// A perspective camera looking along its transform's +Z. The game's left-handed axes
// become GL's right-handed view space here and nowhere else.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 100.0f;
  float aspect = 0.0f;        // width / height; 0 follows the screen
  Color backgroundColor{0.18f, 0.2f, 0.24f, 1.0f};
  int depth = 0;              // cameras draw in increasing depth

  void OnEnable() override;
  void OnDisable() override;

  // The camera tagged "MainCamera", else the first enabled one; null when there is none.
  static Camera* main();

  float effectiveAspect() const;
  void ResetAspect() { aspect = 0.0f; }
  Matrix4 viewMatrix() const;        // world to GL view space
  Matrix4 projectionMatrix() const;  // GL clip space, depth -1..1
  Matrix4 viewProjection() const { return projectionMatrix() * viewMatrix(); }
  // The part of the current window this camera draws into.
  PixelRect pixelRect() const;
  // World to clip space of the whole window rather than of pixelRect: for pixel maths
  // (rays, screen points) that works in window coordinates.
  Matrix4 screenViewProjection() const;

  // x, y in 0..1 from the bottom left; z is the distance in front of the camera
  // (negative behind it).
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // x, y in pixels of the window from the bottom left (inside pixelRect); z as above.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  ScreenRay ScreenPointToRay(const Vector2& screen) const;

 private:
  bool registered_ = false;
};

}  // namespace engine
