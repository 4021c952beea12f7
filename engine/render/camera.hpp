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

// The largest centred rect of `aspect` (width / height; 0 or less: the window's own) in a
// `screen`-sized window, whole pixels: where a frame of that shape sits on the screen.
PixelRect FitAspect(Vector2 screen, float aspect);

// The vertical field of view (degrees) that shows at least a `frameAspect` frame of
// `fieldOfView` on a `viewAspect` screen: a taller screen opens the view upwards and
// downwards, a wider one keeps the vertical and shows more at the sides.
float FieldOfViewHolding(float fieldOfView, float frameAspect, float viewAspect);

// A perspective camera looking along its transform's +Z. The game's left-handed axes
// become GL's right-handed view space here and nowhere else.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 100.0f;
  // Width / height of the frame that always stays in view; 0 follows the screen. The
  // camera still draws the whole window: extra screen shows more of the scene.
  float aspect = 0.0f;
  Color backgroundColor{0.18f, 0.2f, 0.24f, 1.0f};
  int depth = 0;              // cameras draw in increasing depth

  void OnEnable() override;
  void OnDisable() override;

  // The camera tagged "MainCamera", else the first enabled one; null when there is none.
  static Camera* main();

  // The frame held in view: `aspect`, or the screen's own.
  float effectiveAspect() const;
  // What the camera actually shows on the current screen.
  float viewAspect() const;
  float viewFieldOfView() const;  // vertical, degrees
  void ResetAspect() { aspect = 0.0f; }
  Matrix4 viewMatrix() const;        // world to GL view space
  Matrix4 projectionMatrix() const;  // GL clip space, depth -1..1
  Matrix4 viewProjection() const { return projectionMatrix() * viewMatrix(); }
  // The part of the current window this camera draws into: all of it.
  PixelRect pixelRect() const;
  // World to clip space of the window: for pixel maths (rays, screen points).
  Matrix4 screenViewProjection() const { return viewProjection(); }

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
