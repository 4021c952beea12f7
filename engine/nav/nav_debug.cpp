/*
 * Turns the navigation state into lines and cells to draw, or into text. CollectNavDebug goes
 * through the world's surfaces and agents and fills a view, while DumpNavGrid lays the cells of
 * one grid into a character buffer, draws paths over it and prints the rows. Both leave out the
 * grid's outermost ring of cells.
 */
#include "engine/nav/nav_debug.hpp"

#include <algorithm>
#include <cmath>

#include "engine/nav/nav_agent.hpp"
#include "engine/nav/nav_surface.hpp"
#include "engine/nav/nav_world.hpp"

namespace engine {

void CollectNavDebug(NavWorld& world, NavDebugView& out) {
  out.clear();
  for (NavSurface* s : world.surfaces()) {
    if (!s || !s->baked()) continue;
    const NavGrid& g = s->grid();
    const float y = s->floorY();
    const Vector3 a{s->boundsMin.x, y, s->boundsMin.z}, b{s->boundsMax.x, y, s->boundsMin.z};
    const Vector3 c{s->boundsMax.x, y, s->boundsMax.z}, d{s->boundsMin.x, y, s->boundsMax.z};
    out.outlines.insert(out.outlines.end(), {{a, b}, {b, c}, {c, d}, {d, a}});
    for (int z = 1; z < g.depth() - 1; ++z)
      for (int x = 1; x < g.width() - 1; ++x) {
        if (!g.Blocked(x, z)) continue;
        const Vector2 center = g.CenterOf(x, z);
        // A cell that is both baked and carved shows as Blocked; Carved means carving alone closes
        // it.
        out.cells.push_back({{center.x, y, center.y}, g.cellSize(), g.StaticBlocked(x, z) ? NavDebugCellKind::Blocked : NavDebugCellKind::Carved});
      }
  }
  for (NavAgent* a : world.agents()) {
    if (!a || !a->hasPath()) continue;
    const auto& c = a->corners();
    for (std::size_t i = 1; i < c.size(); ++i) out.paths.push_back({c[i - 1], c[i]});
  }
}

std::string DumpNavGrid(const NavGrid& grid, const std::vector<std::vector<Vector3>>& paths) {
  const int w = grid.width(), h = grid.depth();
  if (w == 0) return {};
  std::vector<char> cells(static_cast<std::size_t>(w) * h, '.');
  for (int z = 1; z < h - 1; ++z)
    for (int x = 1; x < w - 1; ++x)
      if (grid.Blocked(x, z)) cells[grid.Index(x, z)] = grid.StaticBlocked(x, z) ? '#' : 'o';
  // Marks the cells along each segment by sampling at a quarter cell.
  for (const auto& path : paths)
    for (std::size_t i = 1; i < path.size(); ++i) {
      const Vector2 a{path[i - 1].x, path[i - 1].z}, b{path[i].x, path[i].z};
      // A path 2 long over cells of 0.5 takes 2 / 0.125 = 16 steps. At least one step keeps a
      // segment of no length from dividing zero by zero.
      const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / (grid.cellSize() * 0.25f))));
      for (int k = 0; k <= steps; ++k) {
        const NavCell c = grid.CellOf(a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps)));
        char& ch = cells[grid.Index(c.x, c.z)];
        // Only walkable marks are overwritten, so a path that crosses a blocked cell leaves its
        // '#' or 'o' showing.
        if (ch == '.') ch = '*';
      }
    }
  std::string out;
  // A row is w - 2 cells and a newline, over h - 2 rows.
  out.reserve(static_cast<std::size_t>(w - 1) * (h - 2));
  for (int z = h - 2; z >= 1; --z) {
    for (int x = 1; x < w - 1; ++x) out.push_back(cells[grid.Index(x, z)]);
    out.push_back('\n');
  }
  return out;
}

}  // namespace engine
