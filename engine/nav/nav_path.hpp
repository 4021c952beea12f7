#pragma once
// Path search over the grid: jump point search (eight neighbours, no cutting past a
// blocked corner), then line-of-sight smoothing into a few straight segments. One
// pathfinder keeps its buffers between queries, so a query allocates nothing once warm.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/nav/nav_grid.hpp"

namespace engine {

enum class NavPathStatus { Complete, Partial, Invalid };

class NavPathfinder {
 public:
  // Corners from `from` to `to` (XZ), the start first and the end last. A destination
  // that cannot be reached gives the path to the nearest reachable cell (Partial); a
  // start in a blocked cell first steps out to the nearest walkable one.
  NavPathStatus FindPath(const NavGrid& grid, const Vector2& from, const Vector2& to, std::vector<Vector2>& corners);

  // Sizes the search's buffers for `grid`, so that searches during play allocate nothing
  // (a bake calls it).
  void Prepare(const NavGrid& grid);

  // Jump points expanded by the last search (0 when a straight line sufficed).
  int lastExpanded() const { return expanded_; }

 private:
  bool Search(const NavGrid& grid, NavCell start, NavCell goal);
  // The next jump point from (x, z) in a direction, or x = -1 when a wall comes first.
  NavCell JumpStraight(const NavGrid& grid, int x, int z, int dx, int dz, NavCell goal) const;
  NavCell JumpDiagonal(const NavGrid& grid, int x, int z, int dx, int dz, NavCell goal) const;
  void Smooth(const NavGrid& grid, std::vector<Vector2>& corners);

  std::vector<float> g_;
  std::vector<int> parent_;
  std::vector<std::uint8_t> dir_;
  std::vector<std::uint32_t> seen_, closed_;
  std::uint32_t generation_ = 0;
  std::vector<std::pair<float, int>> heap_;
  std::vector<int> chain_;
  std::vector<Vector2> raw_;
  int expanded_ = 0;
};

}  // namespace engine
