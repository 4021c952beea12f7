/*
 * Turns the obstacle's box into a floor footprint and counts it into the grid of each baked
 * surface it reaches. Every carving remembers its surface, the bake it was made in and the cells
 * it raised, so it can be undone exactly, or simply dropped once that bake is gone. Enabling
 * carves, disabling undoes, and Refresh does both when the box or the carve flag has changed.
 */
#include "engine/nav/nav_obstacle.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/nav/nav_surface.hpp"
#include "engine/nav/nav_world.hpp"

namespace engine {

ENGINE_REFLECT(NavObstacle, "NavObstacle") {
  type.base<Component>()
      .ENGINE_FIELD(center)
      .ENGINE_FIELD(size)
      .ENGINE_FIELD(carve);
}

NavObstacle::NavObstacle() {
  carvings_.reserve(2);
  spareCells_.reserve(4);
  spareCells_.emplace_back().reserve(kReservedCells);
}

void NavObstacle::OnEnable() {
  NavWorld::Get().Add(this);
  CarveAll();
}

void NavObstacle::OnDisable() {
  // Must run before the carvings are cleared, since their cell lists say what to restore. It
  // empties the lists but keeps their room.
  UncarveAll();
  // Off the world, no surface tells it when it goes: hold no pointer to one. The cell
  // lists stay for the next enable.
  for (Carving& c : carvings_) spareCells_.push_back(std::move(c.cells));
  carvings_.clear();
  NavWorld::Get().Remove(this);
}

NavShape NavObstacle::Shape() const {
  const Transform& t = transform();
  // A mirrored transform has negative scale; the absolute value keeps the half extents positive,
  // so size 2 at scale -3 gives 3.
  const Vector3 scale = glm::abs(t.lossyScale());
  return NavShape::Box(t.TransformPoint(center), glm::abs(size) * scale * 0.5f, t.rotation());
}

int NavObstacle::CarvedCellCount(const NavSurface& s) const {
  int n = 0;
  for (const Carving& c : carvings_)
    if (c.surface == &s && c.bake == s.bakeCount()) n += static_cast<int>(c.cells.size());
  return n;
}

void NavObstacle::CarveAll() {
  // Recorded even when nothing is carved, because Refresh compares against these to see whether
  // work is due.
  carvedFlag_ = carve;
  carvedShape_ = Shape();
  if (!carve) return;
  for (NavSurface* s : NavWorld::Get().surfaces())
    if (s && s->baked()) CarveOn(*s);
}

bool NavObstacle::carving() const {
  return std::any_of(carvings_.begin(), carvings_.end(), [](const Carving& c) { return !c.cells.empty(); });
}

void NavObstacle::UncarveAll() {
  for (Carving& c : carvings_) {
    // After a new bake the stored indices no longer describe this grid's counts, so they are only
    // forgotten. The surface pointer is read here, so ForgetSurface has to come before a surface
    // is destroyed.
    if (c.surface->bakeCount() == c.bake) c.surface->grid().Uncarve(c.cells);
    c.cells.clear();
  }
}

void NavObstacle::CarveOn(NavSurface& s) {
  // A carving of an older bake went with that grid; one of this bake is replaced.
  auto it = std::find_if(carvings_.begin(), carvings_.end(), [&s](const Carving& c) { return c.surface == &s; });
  if (it != carvings_.end()) {
    // Undone before the checks below, so an obstacle that was switched off or has left the surface
    // still gives its cells back.
    if (it->bake == s.bakeCount()) s.grid().Uncarve(it->cells);
    it->cells.clear();
  }
  if (!carve || !isActiveAndEnabled() || !s.baked()) return;
  const NavFootprint f = FootprintOf(Shape());
  const Vector2 lo{s.boundsMin.x, s.boundsMin.z}, hi{s.boundsMax.x, s.boundsMax.z};
  const float grow = s.agentRadius;
  // A cheap rectangle test that spares surfaces out of reach a carving entry.
  if (f.max.x + grow < lo.x || f.max.y + grow < lo.y || f.min.x - grow > hi.x || f.min.y - grow > hi.y) return;
  if (it == carvings_.end()) {
    std::vector<int> cells;
    if (!spareCells_.empty()) {
      cells = std::move(spareCells_.back());
      spareCells_.pop_back();
    }
    it = carvings_.insert(carvings_.end(), Carving{&s, 0, std::move(cells)});
  }
  it->bake = s.bakeCount();
  s.grid().Carve(f, grow, it->cells);
}

void NavObstacle::ForgetSurface(NavSurface* s) {
  std::erase_if(carvings_, [s](const Carving& c) { return c.surface == s; });
}

void NavObstacle::Refresh() {
  if (carve == carvedFlag_ && !carve) return;
  // The comparison is exact, so the slightest move carves again. When the flag has just changed
  // the shape is not compared: switching off undoes the cells, and CarveAll then notes the flag
  // and stops.
  if (carve == carvedFlag_) {
    const NavShape now = Shape();
    if (now.center == carvedShape_.center && now.halfExtents == carvedShape_.halfExtents &&
        now.rotation == carvedShape_.rotation)
      return;
  }
  UncarveAll();
  CarveAll();
}

}  // namespace engine
