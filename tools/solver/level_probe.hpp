#pragma once
// What a tool learns of a level by playing it with a baby that never moves: the floor the
// baby may cross (the navigation grid, coarsened), where everything stands, and, tick by
// tick, the cells each cone of vision sees. The cones' routes and turns do not depend on
// the baby until it is seen or the toy is taken (and only the runners without a cone start
// chasing then), so this picture holds for any attempt that stays unseen.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/math/math.hpp"

class ConeOfVision;
namespace engine {
class Engine;
}

namespace solver {

// Square cells over the level's navigation area; a cell is walkable when the navigation
// grid's cell under its middle is.
struct PlanGrid {
  engine::Vector2 min{0};
  float cell = 0.4f;
  int w = 0, h = 0;
  std::vector<std::uint8_t> walkable;

  int size() const { return w * h; }
  engine::Vector2 extent() const { return {static_cast<float>(w) * cell, static_cast<float>(h) * cell}; }
  int Index(int x, int z) const { return z * w + x; }
  int X(int i) const { return i % w; }
  int Z(int i) const { return i / w; }
  bool Inside(int x, int z) const { return x >= 0 && z >= 0 && x < w && z < h; }
  engine::Vector2 Center(int i) const {
    return {min.x + (static_cast<float>(X(i)) + 0.5f) * cell, min.y + (static_cast<float>(Z(i)) + 0.5f) * cell};
  }
  // The cell holding p, clamped to the grid.
  int CellOf(const engine::Vector2& p) const;
  // The walkable cell nearest to p (p's own when walkable), or -1.
  int NearestWalkable(const engine::Vector2& p) const;
};

struct Cone {
  engine::Vector2 eye{0};
  float yaw = 0, radius = 0, angle = 0;
};

// A footprint of an obstacle on the floor, for maps: four corners.
struct Footprint {
  engine::Vector2 corner[4];
  bool furniture = false;  // not a wall
};

struct LevelPicture {
  int level = 0;
  PlanGrid grid;
  // The navigation grid as baked, for maps: blocked cells of 0.2 m.
  engine::Vector2 navMin{0};
  float navCell = 0.2f;
  int navW = 0, navH = 0;
  std::vector<std::uint8_t> navBlocked;
  engine::Vector2 navSize() const { return {static_cast<float>(navW) * navCell, static_cast<float>(navH) * navCell}; }
  std::vector<Footprint> obstacles;

  engine::Vector2 babyStart{0}, object{0}, finish{0};
  bool chain = false;   // the object is carried to a parent, not to a finish
  bool hiding = false;
  std::vector<engine::Vector2> tables;
  std::vector<engine::Vector2> runners;  // chasers without a cone that run after the baby at the steal
  std::vector<std::vector<engine::Vector2>> routes;  // patrols
  std::vector<engine::Vector2> posts;
  float walkSpeed = 3.5f, runSpeed = 5.0f, chaserRunSpeed = 4.0f;
  // A cone saw the baby that never moved, or the level ended by itself: the timeline
  // then shows chasers that had seen it.
  bool startSeen = false;
  // The probe's baby hid at the start (a hiding level whose start is in view): waiting
  // there is safe only hidden.
  bool probedHidden = false;

  // Per tick from the start touch: the cones, the cells they see, and the cells a chaser's
  // body or catch box covers (walking into one is as bad as being seen).
  std::vector<std::vector<Cone>> cones;
  std::vector<std::vector<std::uint8_t>> seen;
  std::vector<std::vector<std::uint8_t>> bodies;
  int ticks() const { return static_cast<int>(seen.size()); }
  // Seen by a cone or in a chaser's reach.
  bool Seen(int tick, int cell) const {
    const auto t = static_cast<std::size_t>(std::clamp(tick, 0, ticks() - 1));
    return seen[t][cell] != 0 || bodies[t][cell] != 0;
  }
};

// The still part of the picture from a loaded level: the grids, the obstacles, where the
// baby, toy, finish, tables, runners, routes and posts stand, and the speeds. Throws
// engine::ContentError when the level has no navigation area.
void ReadLayout(engine::Engine& eng, LevelPicture& pic);
// The cone `c` scans now (null when it is off or has no heading on the floor), and its eye's height.
std::optional<Cone> Scanning(const ConeOfVision& c, float& eyeY);
// Marks the walkable cells `cone` sees from an eye `eyeY` high, for a baby `babyY` high:
// within the radius, inside the opening and no obstacle of `obstacleMask` on the ray.
void MarkSeen(const PlanGrid& grid, const Cone& cone, float eyeY, float babyY, int obstacleMask,
              std::vector<std::uint8_t>& seen);

// Throws engine::ContentError when the level cannot be opened or has no navigation area.
LevelPicture Probe(const std::filesystem::path& contentDir, int level, double seconds);

}  // namespace solver
