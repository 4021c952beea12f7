/*
 * Turns the surface's settings and the solids gathered for it into a grid of blocked cells, and
 * answers path queries on that grid. Baking is lazy: enabling registers the surface and marks it
 * dirty, and the next EnsureBaked, from a path query or the world's tick, does the work. A
 * successful bake ends in NavWorld::OnBaked, where obstacles carve the new grid and agents
 * re-plan.
 */
#include "engine/nav/nav_surface.hpp"

#include <fmt/format.h>

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/reflect.hpp"
#include "engine/nav/nav_world.hpp"

namespace engine {

ENGINE_REFLECT(NavSurface, "NavSurface") {
  type.base<Component>()
      .ENGINE_FIELD(boundsMin)
      .ENGINE_FIELD(boundsMax)
      .ENGINE_FIELD(cellSize).range(0.05, 2)
      .ENGINE_FIELD(agentRadius).range(0, 10)
      .ENGINE_FIELD(agentHeight).range(0, 100)
      .ENGINE_FIELD(obstacleLayers)
      .ENGINE_METHOD(Bake);
}

namespace {
constexpr long long kMaxCells = 16ll * 1024 * 1024;
}

void NavSurface::OnEnable() {
  dirty_ = true;
  NavWorld::Get().Add(this);
}

void NavSurface::OnDisable() { NavWorld::Get().Remove(this); }

bool NavSurface::Contains(const Vector3& p) const {
  return p.x >= boundsMin.x && p.x <= boundsMax.x && p.z >= boundsMin.z && p.z <= boundsMax.z;
}

bool NavSurface::InAgentHeight(float minY, float maxY) const {
  return maxY > floorY() + kFloorTolerance && minY < floorY() + agentHeight;
}

bool NavSurface::EnsureBaked() {
  if (dirty_) Bake();
  return baked();
}

bool NavSurface::Bake() {
  // Cleared before the checks, so unusable settings log one error rather than one every tick;
  // another try needs MarkDirty, a re-enable or a direct call.
  dirty_ = false;
  const std::string where = fmt::format("NavSurface on \"{}\"", gameObject().name());
  // Written as a negation so that NaN is rejected too.
  if (!(cellSize > 0)) {
    Log::Error(fmt::format("{}: cellSize must be positive, found {}", where, cellSize), this);
    grid_ = NavGrid();
    return false;
  }
  if (!(boundsMax.x > boundsMin.x && boundsMax.z > boundsMin.z)) {
    Log::Error(fmt::format("{}: boundsMax ({}, {}) must lie beyond boundsMin ({}, {}) in X and Z", where, boundsMax.x,
                           boundsMax.z, boundsMin.x, boundsMin.z),
               this);
    grid_ = NavGrid();
    return false;
  }
  // The product is taken in double because huge bounds could overflow an integer count. The
  // default 30 by 30 area at 0.1 gives about 90,000 cells.
  const double cells = static_cast<double>((boundsMax.x - boundsMin.x) / cellSize) *
                       static_cast<double>((boundsMax.z - boundsMin.z) / cellSize);
  if (cells > static_cast<double>(kMaxCells)) {
    Log::Error(fmt::format("{}: {:.0f} cells of {} are too many; expected at most {} (use larger cells or smaller bounds)",
                           where, cells, cellSize, kMaxCells),
               this);
    grid_ = NavGrid();
    return false;
  }
  grid_.Reset({boundsMin.x, boundsMin.z}, {boundsMax.x, boundsMax.z}, cellSize);
  shapes_.clear();
  for (const NavShapeSource& source : NavWorld::shapeSources()) source(*this, shapes_);
  shapes_.insert(shapes_.end(), extraShapes.begin(), extraShapes.end());
  lastShapes_ = 0;
  for (const NavShape& shape : shapes_) {
    const NavFootprint f = FootprintOf(shape);
    if (!InAgentHeight(f.minY, f.maxY)) continue;
    grid_.BlockStatic(f, agentRadius);
    ++lastShapes_;
  }
  ++bakes_;
  pathfinder_.Prepare(grid_);
  const int inner = grid_.innerWidth() * grid_.innerDepth();
  // Integer form of "more than 95%": of 1000 inner cells, 950 blocked pass quietly and 951 warn.
  if (inner > 0 && grid_.blockedCount() * 20 > inner * 19)
    Log::Warning(fmt::format("{}: {} of {} cells are blocked; is the floor at boundsMin.y ({}) and off the obstacle layers?",
                             where, grid_.blockedCount(), inner, boundsMin.y),
                 this);
  // OnBaked makes the agents re-plan anyway, so the bake's own changes need not be reported to
  // them.
  grid_.TakeChanges();
  NavWorld::Get().OnBaked(*this);
  return true;
}

NavPathStatus NavSurface::CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) {
  corners.clear();
  if (!EnsureBaked()) return NavPathStatus::Invalid;
  const NavPathStatus status = pathfinder_.FindPath(grid_, {from.x, from.z}, {to.x, to.z}, scratch_);
  for (const Vector2& c : scratch_) corners.emplace_back(c.x, from.y, c.y);
  return status;
}

}  // namespace engine
