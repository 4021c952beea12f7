#pragma once
// Plain shape records that navigation bakes from, and their shadows on the floor.
// Navigation works in the XZ plane: a 2D point (x, y) here is the world point (x, ?, y).
#include <array>

#include "engine/math/math.hpp"

namespace engine {

enum class NavShapeKind { Box, Sphere, Capsule };

// One solid in world space. Boxes use halfExtents; spheres radius; capsules radius,
// height (total, caps included) and direction (local axis: 0 X, 1 Y, 2 Z).
struct NavShape {
  NavShapeKind kind = NavShapeKind::Box;
  Vector3 center{0.0f};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 halfExtents{0.5f};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  static NavShape Box(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation = {1, 0, 0, 0});
  static NavShape Sphere(const Vector3& center, float radius);
  static NavShape Capsule(const Vector3& center, float radius, float height, int direction = 1,
                          const Quaternion& rotation = {1, 0, 0, 0});
};

// A shape's shadow on the floor: a convex polygon (1 to 8 points, counter-clockwise)
// grown by `radius`, with the vertical extent of the solid.
struct NavFootprint {
  std::array<Vector2, 8> points{};
  int count = 0;
  float radius = 0;
  float minY = 0, maxY = 0;
  Vector2 min{0.0f}, max{0.0f};  // 2D bounds, radius included

  // Distance from p to the grown polygon; 0 inside.
  float Distance(const Vector2& p) const;
};

NavFootprint FootprintOf(const NavShape& shape);

}  // namespace engine
