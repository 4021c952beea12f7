#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/math.hpp"

namespace engine {

class GameObject;

// Frames a target from above at an angle. Portrait first: the distance grows until
// `frameWidth` metres across the target fit the screen's narrow width. With bounds set it
// keeps the floor it shows inside them (no void beyond the room's walls) as far as the
// target allows: the target always stays `keepTarget` of the view inside its edges. Game
// code may lean the view (towards a threat) and punch in for a moment.
class FollowCamera : public Component {
 public:
  Handle<GameObject> target;
  float pitch = 55.0f;        // degrees below the horizon
  float yaw = 0.0f;           // heading the camera looks along
  float distance = 10.0f;     // at least this far from the target
  float frameWidth = 7.0f;    // metres across that stay in view
  Vector3 offset{0.0f, 0.0f, 0.0f};  // added to the target's position
  float smoothTime = 0.12f;   // seconds to close most of the gap; 0 snaps
  bool keepInBounds = false;
  Vector3 boundsMin{0.0f};    // the room's floor, x and z (y unused)
  Vector3 boundsMax{0.0f};
  float keepTarget = 0.15f;   // the target stays at least this fraction of the view from its edges
  Vector3 lean{0.0f};         // added to the focus, set each frame by whoever leans the view

  // Moves the camera in to `zoom` of its distance quickly and back out over `seconds`.
  void Punch(float zoom, float seconds);
  float zoom() const;

  void Start() override;
  void LateUpdate() override;

  // Where the camera wants to be for the target's current position.
  Vector3 DesiredPosition() const;
  Quaternion DesiredRotation() const { return math::Euler(pitch, yaw, 0.0f); }
  float FramingDistance() const;
  void Snap();

  // Where the view's corners meet the floor, relative to the focus: x and z of the nearest,
  // farthest, leftmost and rightmost points.
  struct Footprint {
    float minX, maxX, minZ, maxZ;
  };
  Footprint GroundFootprint(float distance) const;
  // Where `point` would show (viewport, 0..1 across and up) with the view on `focus`.
  Vector2 ViewportFrom(const Vector3& focus, float distance, const Vector3& point) const;

 private:
  Vector3 Focus() const;
  void HalfTangents(float& tx, float& ty) const;
  float punchZoom_ = 1, punchSeconds_ = 0;
  double punchStart_ = -1e9;
};

}  // namespace engine
