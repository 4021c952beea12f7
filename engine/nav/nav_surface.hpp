#pragma once
// The navigation surface of a level: a world-space box whose floor (at boundsMin.y) is
// cut into square cells. Baking rasterises the static solids on the obstacle layers
// that stand within the agents' height above the floor, grown by the agent radius.
// A surface bakes when it is enabled and again after each scene load, on first use.
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/nav/nav_grid.hpp"
#include "engine/nav/nav_path.hpp"

namespace engine {

class NavSurface final : public Component {
 public:
  // Solids lower than this above the floor are the floor itself.
  static constexpr float kFloorTolerance = 0.05f;

  Vector3 boundsMin{-15.0f, 0.0f, -15.0f};
  Vector3 boundsMax{15.0f, 2.0f, 15.0f};
  float cellSize = 0.1f;
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  int obstacleLayers = -1;  // layer mask the shape sources honour
  // Solids added by code, baked with those of the shape sources.
  std::vector<NavShape> extraShapes;

  void OnEnable() override;
  void OnDisable() override;

  // Bakes now; false (with a logged error) when the settings are unusable.
  bool Bake();
  void MarkDirty() { dirty_ = true; }
  // Bakes if a bake is due; false when the surface has no usable grid.
  bool EnsureBaked();
  bool baked() const { return !grid_.empty(); }
  // Counts bakes, so carvings of an older grid can be told apart.
  std::uint64_t bakeCount() const { return bakes_; }
  int lastShapeCount() const { return lastShapes_; }

  bool Contains(const Vector3& p) const;
  float floorY() const { return boundsMin.y; }
  // True when a solid spanning [minY, maxY] stands in the agents' way.
  bool InAgentHeight(float minY, float maxY) const;

  NavGrid& grid() { return grid_; }
  const NavGrid& grid() const { return grid_; }
  NavPathfinder& pathfinder() { return pathfinder_; }

  // A path on this surface, corners at the height of `from`; see NavPathfinder::FindPath.
  NavPathStatus CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners);

 private:
  NavGrid grid_;
  NavPathfinder pathfinder_;
  std::vector<NavShape> shapes_;
  std::vector<Vector2> scratch_;
  std::uint64_t bakes_ = 0;
  int lastShapes_ = 0;
  bool dirty_ = true;
};

}  // namespace engine
