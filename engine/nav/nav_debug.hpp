#pragma once
// What the navigation looks like, for the renderer to draw and for tests to read: the
// outline, blocked and carved cells of each surface and the path of each agent.
#include <string>
#include <vector>

#include "engine/math/math.hpp"

namespace engine {

class NavGrid;
class NavWorld;

enum class NavDebugCellKind { Blocked, Carved };

struct NavDebugCell {
  Vector3 center;
  float size;
  NavDebugCellKind kind;
};

struct NavDebugSegment {
  Vector3 a, b;
};

struct NavDebugView {
  std::vector<NavDebugSegment> outlines;  // each baked surface's floor rectangle
  std::vector<NavDebugCell> cells;
  std::vector<NavDebugSegment> paths;
  void clear() {
    outlines.clear();
    cells.clear();
    paths.clear();
  }
};

// Fills `out` (cleared first) from every baked surface and every agent with a path.
void CollectNavDebug(NavWorld& world, NavDebugView& out);

// The grid as text, the highest Z row first: '.' walkable, '#' blocked by baking, 'o'
// carved, '*' a walkable cell a path passes through.
std::string DumpNavGrid(const NavGrid& grid, const std::vector<std::vector<Vector3>>& paths = {});

}  // namespace engine
