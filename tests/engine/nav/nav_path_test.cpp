/*
 * Checks the grid and path planner directly, mostly without agents: which cells a shape blocks,
 * which route is found and how it is drawn. Surfaces are baked from shape records, either by an
 * explicit Bake or on the first CalculatePath, and the resulting corners are measured against the
 * same grid. Random rooms are compared with a plain grid search kept in this file, which gives an
 * upper bound on length. The last test follows baked cells, carved cells and paths into the text
 * dump and the debug view.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <random>

#include "engine/nav/nav_debug.hpp"
#include "engine/nav/nav_path.hpp"
#include "tests/engine/nav/nav_test_support.hpp"

namespace engine {
namespace {

using namespace navtest;

// Every segment stays on walkable cells.
void ExpectClear(const NavGrid& g, const std::vector<Vector3>& c) {
  // Starts at the second corner, so an empty or single-corner path passes unchecked; callers check
  // for emptiness or completeness themselves.
  for (std::size_t i = 1; i < c.size(); ++i)
    EXPECT_TRUE(g.LineClear({c[i - 1].x, c[i - 1].z}, {c[i].x, c[i].z})) << "segment " << i;
}

TEST(NavFootprint, ShapesBlockTheCellsTheyStandOnGrownByTheRadius) {
  struct Case {
    const char* what;
    NavShape shape;
    Vector2 probe;
    bool blocked;
  };
  const Case cases[] = {
      {"box centre", NavShape::Box({5, 0.5f, 5}, {1, 0.5f, 1}), {5, 5}, true},
      {"box side within radius", NavShape::Box({5, 0.5f, 5}, {1, 0.5f, 1}), {6.25f, 5}, true},
      {"box side beyond radius", NavShape::Box({5, 0.5f, 5}, {1, 0.5f, 1}), {6.45f, 5}, false},
      // Turned 45 degrees, the corner reaches sqrt(2) along the axis.
      {"turned box corner", NavShape::Box({5, 0.5f, 5}, {1, 0.5f, 1}, math::Euler(0, 45, 0)), {6.6f, 5}, true},
      {"turned box beside its corner", NavShape::Box({5, 0.5f, 5}, {1, 0.5f, 1}, math::Euler(0, 45, 0)), {6.25f, 6.25f}, false},
      {"sphere", NavShape::Sphere({5, 0.5f, 5}, 0.5f), {5.75f, 5}, true},
      {"sphere beyond", NavShape::Sphere({5, 0.5f, 5}, 0.5f), {5.9f, 5}, false},
      {"lying capsule end", NavShape::Capsule({5, 0.3f, 5}, 0.3f, 4, 0), {6.9f, 5}, true},
      {"lying capsule past its end", NavShape::Capsule({5, 0.3f, 5}, 0.3f, 4, 0), {7.4f, 5}, false},
      {"standing capsule", NavShape::Capsule({5, 1, 5}, 0.3f, 2, 1), {5.5f, 5}, true},
      {"standing capsule side", NavShape::Capsule({5, 1, 5}, 0.3f, 2, 1), {5, 5.7f}, false},
      {"a lamp above the agents", NavShape::Box({5, 3, 5}, {1, 0.2f, 1}), {5, 5}, false},
      {"the floor itself", NavShape::Box({5, -0.5f, 5}, {5, 0.5f, 5}), {5, 5}, false},
  };
  for (const Case& c : cases) {
    TestEngine t;
    NavSurface* s = MakeSurface(10, 0.3f, {c.shape});
    // The lamp case depends on this: its underside is at y = 2.8, above the agents' heads. It has
    // to be set before the bake.
    s->agentHeight = 2.0f;
    ASSERT_TRUE(s->Bake());
    const NavCell cell = s->grid().CellOf(c.probe);
    EXPECT_EQ(s->grid().Blocked(cell.x, cell.z), c.blocked) << c.what;
  }
}

// The start is south of the wall and the goal inside the L, whose east side is closed, so the
// short way leads round the west end.
TEST(NavPath, GoesAroundAnLShapedWallKeepingTheRadius) {
  TestEngine t;
  const std::vector<NavShape> walls = {Wall(2, 5, 8, 5), Wall(8, 5, 8, 9)};
  NavSurface* s = MakeSurface(10, 0.3f, walls);
  std::vector<Vector3> path;
  ASSERT_EQ(s->CalculatePath({5, 0, 2}, {6, 0, 8}, path), NavPathStatus::Complete);
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path.front(), Vector3(5, 0, 2));
  EXPECT_EQ(path.back(), Vector3(6, 0, 8));
  ExpectClear(s->grid(), path);
  // Around the open west end; the taut way bends round the grown end cap (about 9.78).
  bool west = false;
  // The wall begins at x = 2 and the radius moves the bend to about 1.7.
  for (const Vector3& c : path) west = west || c.x < 1.75f;
  EXPECT_TRUE(west);
  // The lower bound catches a path that cuts into the clearance, the upper one a path that wanders
  // or keeps the grid's steps.
  EXPECT_GT(PathLength(path), 9.7f);
  EXPECT_LT(PathLength(path), 10.2f);
  // Clearance from the walls along the whole path, within a cell.
  std::vector<NavFootprint> f;
  for (const NavShape& w : walls) f.push_back(FootprintOf(w));
  for (std::size_t i = 1; i < path.size(); ++i)
    for (int k = 0; k <= 50; ++k) {
      const Vector3 p = path[i - 1] + (path[i] - path[i - 1]) * (static_cast<float>(k) / 50.0f);
      // These footprints are the bare walls, so a full radius of 0.3 is expected, less one cell of
      // 0.1.
      for (const NavFootprint& fp : f) EXPECT_GT(fp.Distance({p.x, p.z}), 0.3f - 0.1f);
    }
  // Smoothed to a few straight segments, not a staircase of cells.
  EXPECT_LE(path.size(), 5u);
}

// The pen's south wall has its outer face at z = 5.9; less the radius that is 5.6, so the last
// free cell centre is 5.55. From z = 7 this is 1.4 away, nearer than the 1.9 to the west side.
TEST(NavPath, UnreachableDestinationsGiveThePathToTheNearestReachablePoint) {
  TestEngine t;
  // A pillar, and a closed pen whose inside is walkable but cut off.
  NavSurface* s = MakeSurface(10, 0.3f,
                              {NavShape::Box({3, 0.5f, 5}, {1, 0.5f, 1}), Wall(6, 6, 9, 6), Wall(6, 9, 9, 9), Wall(6, 6, 6, 9),
                               Wall(9, 6, 9, 9)});
  struct Case {
    const char* what;
    Vector3 to;
    Vector3 expectNear;
  };
  const Case cases[] = {
      {"inside the pillar", {3, 0, 4.5f}, {3, 0, 3.7f}},
      {"inside the pen", {7.5f, 0, 7.0f}, {7.5f, 0, 5.55f}},
      // The surface's edge is not a wall: no clearance is kept from it.
      {"outside the surface", {5, 0, 12}, {5, 0, 9.95f}},
  };
  for (const Case& c : cases) {
    std::vector<Vector3> path;
    EXPECT_EQ(s->CalculatePath({1, 0, 1}, c.to, path), NavPathStatus::Partial) << c.what;
    ASSERT_FALSE(path.empty()) << c.what;
    EXPECT_LT(Flat(path.back(), c.expectNear), 0.15f) << c.what << ": ended at " << path.back().x << "," << path.back().z;
    const NavCell end = s->grid().CellOf({path.back().x, path.back().z});
    const NavCell start = s->grid().CellOf({1, 1});
    // The pen's inside is walkable too, so a walkable end proves nothing. Only a shared area
    // number shows that the end can be reached from the start.
    EXPECT_EQ(s->grid().Area(end.x, end.z), s->grid().Area(start.x, start.z)) << c.what;
    ExpectClear(s->grid(), path);
  }
}

// The start is 0.1 inside the box's north face at z = 6. Grown by the radius the box ends at 6.3,
// so the first free cell centre is 6.35. The path keeps the true start as its first corner and
// still counts as complete.
TEST(NavPath, AStartInsideABlockedCellStepsOutFirst) {
  TestEngine t;
  NavSurface* s = MakeSurface(10, 0.3f, {NavShape::Box({5, 0.5f, 5}, {1, 0.5f, 1})});
  std::vector<Vector3> path;
  ASSERT_EQ(s->CalculatePath({5, 0, 5.9f}, {5, 0, 9}, path), NavPathStatus::Complete);
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path.front(), Vector3(5, 0, 5.9f));
  const NavCell out = s->grid().CellOf({path[1].x, path[1].z});
  EXPECT_TRUE(s->grid().Walkable(out.x, out.z));
  EXPECT_LT(Flat(path[1], {5, 0, 6.35f}), 0.15f);
}

// Reference: Dijkstra over the same eight-way moves (no cutting past blocked corners).
float GridOptimum(const NavGrid& g, NavCell a, NavCell b) {
  // Distances are in cells, not world units; 1e30 stands for not reached yet.
  std::vector<float> dist(static_cast<std::size_t>(g.width()) * g.depth(), 1e30f);
  using Item = std::pair<float, int>;
  // std::greater turns the queue into a min-heap, so the nearest cell comes out first.
  std::priority_queue<Item, std::vector<Item>, std::greater<>> q;
  dist[g.Index(a.x, a.z)] = 0;
  q.push({0, g.Index(a.x, a.z)});
  while (!q.empty()) {
    auto [d, i] = q.top();
    q.pop();
    // A cell is pushed again whenever a shorter way is found, and its older entries stay in the
    // queue. They are skipped here.
    if (d > dist[i]) continue;
    const NavCell c = g.CellAt(i);
    // Tested when taken out and not when pushed, because only then is the distance final.
    if (c == b) return d;
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        if (!dx && !dz) continue;
        // Neighbours of an edge cell lie outside the grid, so Blocked has to answer true for those
        // before Index is used on them.
        if (g.Blocked(c.x + dx, c.z + dz)) continue;
        if (dx && dz && (g.Blocked(c.x + dx, c.z) || g.Blocked(c.x, c.z + dz))) continue;
        const float nd = d + ((dx && dz) ? std::sqrt(2.0f) : 1.0f);
        const int ni = g.Index(c.x + dx, c.z + dz);
        if (nd < dist[ni]) {
          dist[ni] = nd;
          q.push({nd, ni});
        }
      }
  }
  // The queue ran dry without meeting b, which the caller takes to mean that the two cells are not
  // connected.
  return -1;
}

// Smoothing may only shorten a path. For a goal 10 cells across and 5 up, the grid needs 5
// diagonal and 5 straight moves, 12.07 cells, while the straight line is 11.18. The fixed seed
// gives the same rooms on each run.
TEST(NavPath, NeverLongerThanTheBestGridPathOnRandomRooms) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  int compared = 0;
  for (int room = 0; room < 12; ++room) {
    TestEngine t;
    std::vector<NavShape> shapes;
    for (int i = 0; i < 25; ++i)
      shapes.push_back(NavShape::Box({u(rng) * 8, 0.5f, u(rng) * 8}, {0.1f + u(rng) * 0.8f, 0.5f, 0.1f + u(rng) * 0.8f},
                                     math::Euler(0, u(rng) * 90, 0)));
    NavSurface* s = MakeSurface(8, 0.15f, shapes);
    ASSERT_TRUE(s->Bake());
    const NavGrid& g = s->grid();
    for (int q = 0; q < 40; ++q) {
      // Gives indices from 1 to 79, within the 80 cells that 8 units make at the cell size of 0.1.
      NavCell a{1 + static_cast<int>(u(rng) * 79), 1 + static_cast<int>(u(rng) * 79)};
      NavCell b{1 + static_cast<int>(u(rng) * 79), 1 + static_cast<int>(u(rng) * 79)};
      if (g.Blocked(a.x, a.z) || g.Blocked(b.x, b.z)) continue;
      // Queries run between cell centres, so that both searches measure the same two points.
      const Vector2 pa = g.CenterOf(a.x, a.z), pb = g.CenterOf(b.x, b.z);
      std::vector<Vector3> path;
      const NavPathStatus st = s->CalculatePath({pa.x, 0, pa.y}, {pb.x, 0, pb.y}, path);
      const float best = GridOptimum(g, a, b);
      if (best < 0) {
        EXPECT_EQ(st, NavPathStatus::Partial);
        continue;
      }
      ASSERT_EQ(st, NavPathStatus::Complete) << "room " << room << " query " << q;
      ExpectClear(g, path);
      // The reference counts in cells, hence the factor; the small addition covers rounding.
      EXPECT_LE(PathLength(path), best * g.cellSize() + 1e-3f) << "room " << room << " query " << q;
      ++compared;
    }
  }
  // Blocked and unconnected pairs are skipped, so this makes sure that enough of the 480 queries
  // were really compared.
  EXPECT_GT(compared, 100);
}

TEST(NavDebug, DumpsBakedCarvedAndPathCells) {
  TestEngine t;
  GameObject* go = GameObject::Create("Floor");
  auto* s = go->AddComponent<NavSurface>();
  s->boundsMin = {0, 0, 0};
  s->boundsMax = {1, 2, 0.5f};
  s->agentRadius = 0;
  s->extraShapes = {NavShape::Box({0.5f, 0.5f, 0.25f}, {0.12f, 0.5f, 0.12f})};
  ASSERT_TRUE(s->Bake());
  GameObject* box = GameObject::Create("Box");
  box->transform().set_position({0.15f, 0.2f, 0.25f});
  auto* o = box->AddComponent<NavObstacle>();
  o->size = {0.12f, 0.4f, 0.12f};
  t.Frames(1);  // a resized obstacle is carved again by the navigation step
  EXPECT_EQ(o->CarvedCellCount(*s), 1);
  std::vector<Vector3> path;
  ASSERT_EQ(s->CalculatePath({0.05f, 0, 0.05f}, {0.95f, 0, 0.05f}, path), NavPathStatus::Complete);
  // Rows are printed from high z to low, so the path at z = 0.05 fills the bottom line.
  EXPECT_EQ(DumpNavGrid(s->grid(), {path}),
            "..........\n"
            "....##....\n"
            ".o..##....\n"
            "....##....\n"
            "**********\n");
  NavAgent* agent = MakeAgent({0.05f, 0, 0.35f});
  agent->SetDestination({0.95f, 0, 0.35f});
  t.Frames(1);
  NavDebugView view;
  CollectNavDebug(NavWorld::Get(), view);
  ASSERT_EQ(view.paths.size(), agent->corners().size() - 1);
  EXPECT_EQ(view.paths.back().b, Vector3(0.95f, 0, 0.35f));
  int carved = 0;
  for (const NavDebugCell& c : view.cells) carved += c.kind == NavDebugCellKind::Carved;
  // Six baked cells and one carved; free cells are not listed.
  EXPECT_EQ(view.cells.size(), 7u);
  EXPECT_EQ(carved, 1);
  EXPECT_EQ(view.outlines.size(), 4u);
}

}  // namespace
}  // namespace engine
