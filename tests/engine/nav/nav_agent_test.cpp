/*
 * Walks agents over small flat floors and checks where they stop, how they turn and how their
 * paths change when obstacles come and go. The tests build in a fixed order: engine, surface, then
 * agents or obstacles. A successful SetDestination only leaves a request pending, so frames must
 * be stepped before corners and distances mean anything. Agents and obstacles meet in the
 * surface's grid: switching an obstacle on or off edits cells, and an agent whose path is affected
 * plans again on the next frame. The last test leaves agents out and reads the grid directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/nav_debug.hpp"
#include "tests/engine/nav/nav_test_support.hpp"

namespace engine {
namespace {

using namespace navtest;

// The wall at z = 5 lies between start and target, so the agent has to bend round one end before
// the stopping distance matters. The third case sets acceleration to 0 and still expects arrival,
// so zero must not leave the agent standing.
TEST(NavAgent, ReachesItsDestinationAndStopsWithinTheStoppingDistance) {
  struct Case {
    float stopping;
    float acceleration;
  };
  const Case cases[] = {{0.0f, 8.0f}, {0.5f, 8.0f}, {1.0f, 0.0f}};
  for (const Case& c : cases) {
    TestEngine t;
    MakeSurface(10, 0.3f, {Wall(2, 5, 8, 5)});
    NavAgent* a = MakeAgent({5, 0, 2});
    a->stoppingDistance = c.stopping;
    a->acceleration = c.acceleration;
    const Vector3 target{5, 0, 8};
    ASSERT_TRUE(a->SetDestination(target));
    EXPECT_TRUE(a->pathPending());
    // Even the straight line is 6 units, two seconds at speed 3, so all 30 sampled frames fall
    // before arrival.
    float topSpeed = 0;
    for (int i = 0; i < 30; ++i) {
      t.Frames(1);
      topSpeed = std::max(topSpeed, glm::length(a->velocity()));
    }
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    EXPECT_LE(topSpeed, a->speed + 1e-4f);
    // RunUntilArrived gives the frame count, or -1 when time runs out, so a positive value is the
    // success test.
    ASSERT_GT(RunUntilArrived(t, *a), 0) << "stopping " << c.stopping;
    const Vector3 at = a->transform().position();
    EXPECT_LE(a->remainingDistance(), c.stopping);
    // Being inside the stopping distance is not enough: the halt has to come right at it. The last
    // leg is straight, so with stopping 1.0 the agent ends 1.0 from the target, give or take a
    // centimetre.
    EXPECT_NEAR(Flat(at, target), c.stopping, 0.01f);
    EXPECT_EQ(at.y, 0.0f);
    // It stays there, and faces the way it last walked (north-east round the wall's end).
    t.Frames(30);
    EXPECT_NEAR(Flat(a->transform().position(), at), 0.0f, 1e-5f);
    // The last leg runs from about (8.3, 5.1) to (5, 8), a direction whose z part is about 0.66.
    // Going round the west end gives the same z.
    EXPECT_GT(a->transform().forward().z, 0.5f);
  }
}

// At 90 degrees a second one frame turns 1.5 degrees. The tolerance of 1 degree is smaller than
// that, so turning has to begin on the very first frame: 29 turning frames would give only 43.5.
TEST(NavAgent, TurnsNoFasterThanItsAngularSpeed) {
  TestEngine t;
  MakeSurface(10, 0.3f, {});
  NavAgent* a = MakeAgent({5, 0, 5});
  a->angularSpeed = 90;
  a->SetDestination({5, 0, 1});  // straight behind it
  t.Frames(30);                  // half a second: 45 degrees at most
  EXPECT_NEAR(math::Angle(a->transform().forward(), math::kForward), 45.0f, 1.0f);
  EXPECT_LT(a->transform().position().z, 5.0f);  // it walks while it turns
}

// Each way of holding an agent keeps it where it is; letting go, it carries on from
// where its transform stands.
TEST(NavAgent, HeldAgentsStayPutAndCarryOnFromWhereTheyStand) {
  enum Hold { SwitchedOff, SpeedZero, Stopped, TimeFrozen };
  for (Hold hold : {SwitchedOff, SpeedZero, Stopped, TimeFrozen}) {
    TestEngine t;
    MakeSurface(10, 0.3f, {});
    NavAgent* a = MakeAgent({1, 0, 1});
    const Vector3 target{9, 0, 1};
    a->SetDestination(target);
    t.Frames(30);
    switch (hold) {
      case SwitchedOff: a->set_enabled(false); break;
      case SpeedZero: a->set_speed(0); break;
      case Stopped: a->set_isStopped(true); break;
      case TimeFrozen: t->time().SetTimeScale(0); break;
    }
    // Freezing time acts on the engine clock and not on the agent, so its velocity need not read
    // zero. The other three holds must clear it at once, before another frame runs.
    if (hold != TimeFrozen) {
      EXPECT_EQ(glm::length(a->velocity()), 0.0f) << hold;
    }
    const Vector3 held = a->transform().position();
    // The agent started at x = 1, so this proves the hold caught it while walking.
    ASSERT_GT(held.x, 1.5f);
    t.Frames(60);
    EXPECT_EQ(a->transform().position(), held) << hold;
    if (hold == SwitchedOff) {
      // Off, it leaves its transform to others and ignores destinations.
      EXPECT_FALSE(a->SetDestination({1, 0, 9}));
      a->transform().set_position({held.x, 0, 4});
      t.Frames(10);
      EXPECT_EQ(a->transform().position(), Vector3(held.x, 0, 4));
      // No new destination is given after this, so the agent must resume towards (9, 0, 1) from
      // the moved position. The refused (1, 0, 9) must not have replaced it.
      a->set_enabled(true);
    }
    // Each hold is lifted by its own counterpart; 3 is the speed MakeAgent gave the agent.
    if (hold == SpeedZero) a->set_speed(3);
    if (hold == Stopped) a->set_isStopped(false);
    if (hold == TimeFrozen) t->time().SetTimeScale(1);
    ASSERT_GT(RunUntilArrived(t, *a), 0) << hold;
    EXPECT_NEAR(Flat(a->transform().position(), target), 0.0f, 0.01f) << hold;
  }
}

// The box's south face is at z = 4 and the radius pushes the limit to 3.7, so the last free cell
// centre is 3.65. From z = 4.8 that side is 1.1 away, against 1.3 for the east and west sides and
// 1.5 for the north.
TEST(NavAgent, ADestinationInsideAnObstacleEndsAtTheNearestReachablePoint) {
  TestEngine t;
  MakeSurface(10, 0.3f, {NavShape::Box({5, 0.5f, 5}, {1, 0.5f, 1})});
  NavAgent* a = MakeAgent({5, 0, 1});
  a->SetDestination({5, 0, 4.8f});  // nearer the south face
  ASSERT_GT(RunUntilArrived(t, *a), 0);
  EXPECT_TRUE(a->pathPartial());
  EXPECT_LT(Flat(a->transform().position(), {5, 0, 3.65f}), 0.1f);
  // The agent reports the point it can really reach as its destination, not the one asked for.
  EXPECT_EQ(a->destination(), a->corners().back());
}

TEST(NavAgent, CarvingATableMakesAgentsGoAroundAndRemovingItOpensTheWay) {
  TestEngine t;
  NavSurface* s = MakeSurface(10, 0.3f, {});
  GameObject* table = GameObject::Create("Table");
  table->transform().set_position({5, 0.4f, 5});
  // Kept inactive until the agent has planned its straight path, and so that the size is set
  // before the first carving.
  table->SetActive(false);
  auto* obstacle = table->AddComponent<NavObstacle>();
  obstacle->size = {6, 0.8f, 1};
  NavAgent* a = MakeAgent({5, 0, 1});
  a->SetDestination({5, 0, 9});
  t.Frames(1);
  ASSERT_EQ(a->corners().size(), 2u);  // straight across

  table->SetActive(true);  // the chaser tripped over it
  // No frame has run since SetActive, so the carving has to happen inside that call.
  EXPECT_GT(obstacle->CarvedCellCount(*s), 0);
  t.Frames(1);
  ASSERT_GT(a->corners().size(), 2u);
  const NavShape box = obstacle->Shape();
  const NavFootprint f = FootprintOf(box);
  for (std::size_t i = 1; i < a->corners().size(); ++i)
    for (int k = 0; k <= 20; ++k) {
      const Vector3 p = a->corners()[i - 1] + (a->corners()[i] - a->corners()[i - 1]) * (static_cast<float>(k) / 20.0f);
      // The footprint is not grown by the radius, so the full clearance would be 0.3; one cell of
      // 0.1 is allowed for grid rounding.
      EXPECT_GT(f.Distance({p.x, p.z}), 0.2f);
    }
  // The dump marks carved cells with 'o'.
  EXPECT_NE(DumpNavGrid(s->grid()).find('o'), std::string::npos);
  // Lets the agent leave its start, so the next plan begins somewhere along the detour.
  t.Frames(20);

  table->SetActive(false);
  EXPECT_EQ(obstacle->CarvedCellCount(*s), 0);
  EXPECT_EQ(DumpNavGrid(s->grid()).find('o'), std::string::npos);
  t.Frames(1);
  // Re-planned at once from where it stands: one straight segment again.
  EXPECT_EQ(a->corners().size(), 2u);
  ASSERT_GT(RunUntilArrived(t, *a), 0);
  EXPECT_NEAR(Flat(a->transform().position(), {5, 0, 9}), 0.0f, 0.01f);
}

// The box stands at x = 8 and the path runs along x = 2. A path begins where it was planned from,
// so an unchanged first corner shows that the old one was kept and only its end moved.
TEST(NavAgent, ACarvingThatMissesThePathLeavesItAlone) {
  TestEngine t;
  MakeSurface(10, 0.3f, {});
  GameObject* box = GameObject::Create("Box");
  box->transform().set_position({8, 0.4f, 5});
  box->SetActive(false);
  box->AddComponent<NavObstacle>();
  NavAgent* a = MakeAgent({2, 0, 1});
  a->SetDestination({2, 0, 9});
  t.Frames(1);
  const std::vector<Vector3> before = a->corners();
  box->SetActive(true);
  a->SetDestination({2, 0, 9.2f});  // a small move of a chased target reuses the path
  t.Frames(1);
  EXPECT_EQ(a->corners().size(), before.size());
  EXPECT_EQ(a->corners().front(), before.front());
  EXPECT_EQ(a->corners().back(), Vector3(2, 0, 9.2f));
}

// The target creeps 4 units in 300 frames while the chaser, at speed 4, has time to go round the
// open west end and catch up. Asking anew each frame must not drop the current path while a
// request waits.
TEST(NavAgent, AChaserFollowingAMovingTargetKeepsAValidPath) {
  TestEngine t;
  NavSurface* s = MakeSurface(10, 0.3f, {Wall(2, 5, 8, 5), Wall(8, 5, 8, 9)});
  NavAgent* a = MakeAgent({5, 0, 2}, 4.0f);
  // The target walks along the inside of the L; the chaser asks every frame.
  for (int i = 0; i < 300; ++i) {
    const float x = 3.0f + 4.0f * static_cast<float>(i) / 300.0f;
    a->SetDestination({x, 0, 7.5f});
    t.Frames(1);
    ASSERT_TRUE(a->hasPath());
    // Starts with the segment now being walked, from the corner before nextCorner(); those already
    // passed no longer matter. This needs nextCorner() to be at least 1, because k - 1 is
    // unsigned.
    for (std::size_t k = static_cast<std::size_t>(a->nextCorner()); k < a->corners().size(); ++k)
      ASSERT_TRUE(s->grid().LineClear({a->corners()[k - 1].x, a->corners()[k - 1].z}, {a->corners()[k].x, a->corners()[k].z}))
          << "frame " << i;
  }
  EXPECT_LT(Flat(a->transform().position(), {7, 0, 7.5f}), 1.0f);
}

// The patrol loop of a patrolling chaser, written against the public agent interface.
class Patrol final : public Component {
 public:
  // Must be set before the first Update, as must at least one waypoint: neither is checked.
  NavAgent* agent = nullptr;
  std::vector<Vector3> waypoints;
  // The waypoint to send the agent to next, not the one it is walking to.
  int waypointIndex = 0;
  std::vector<int> visited;
  // Runs parallel to visited: entry i is where the agent stood when move i was ordered.
  std::vector<Vector3> whereAtMove;

  void Update() override {
    // Until the new path is planned the distance may still describe the finished one, and the loop
    // would skip ahead through its waypoints.
    if (agent->pathPending()) return;
    if (agent->remainingDistance() > agent->stoppingDistance) return;
    // Inside the stopping distance but still moving is not yet arrived. An agent without a path
    // passes this and the distance check, which is how the first move starts.
    if (agent->hasPath() && glm::dot(agent->velocity(), agent->velocity()) != 0.0f) return;
    visited.push_back(waypointIndex);
    whereAtMove.push_back(agent->transform().position());
    agent->SetDestination(waypoints[static_cast<std::size_t>(waypointIndex)]);
    waypointIndex = (waypointIndex + 1) % static_cast<int>(waypoints.size());
  }
};

// One lap of the three waypoints, with the detour round the box, is roughly 22 units, so 20
// seconds at speed 4 leave ample room for six moves.
TEST(NavAgent, PatrolVisitsItsWaypointsInTurn) {
  TestEngine t;
  MakeSurface(10, 0.3f, {NavShape::Box({5, 0.5f, 5}, {1.5f, 0.5f, 1.5f})});
  NavAgent* a = MakeAgent({1, 0, 1}, 4.0f);
  a->stoppingDistance = 0.2f;
  auto* patrol = a->gameObject().AddComponent<Patrol>();
  patrol->agent = a;
  patrol->waypoints = {{2, 0, 8}, {8, 0, 8}, {8, 0, 2}};
  t.Seconds(20);
  ASSERT_GE(patrol->visited.size(), 6u);
  for (std::size_t i = 0; i < patrol->visited.size(); ++i) EXPECT_EQ(patrol->visited[i], static_cast<int>(i % 3));
  // Each move after the first starts where the previous waypoint was reached.
  for (std::size_t i = 1; i < patrol->visited.size(); ++i) {
    const Vector3 reached = patrol->waypoints[static_cast<std::size_t>(patrol->visited[i - 1])];
    EXPECT_LE(Flat(patrol->whereAtMove[i], reached), 0.2f + 1e-3f) << "move " << i;
  }
}

// The surface spans 0 to 10 on both axes, so (20, 20) is outside it. A refusal must leave nothing
// pending, and warping onto the floor must be enough to make the agent usable again.
TEST(NavAgent, AgentsOffTheSurfaceRefuseDestinations) {
  TestEngine t;
  MakeSurface(10, 0.3f, {});
  NavAgent* a = MakeAgent({20, 0, 20});
  EXPECT_FALSE(a->SetDestination({5, 0, 5}));
  EXPECT_FALSE(a->pathPending());
  EXPECT_TRUE(a->Warp({2, 0, 2}));
  EXPECT_TRUE(a->SetDestination({5, 0, 5}));
  ASSERT_GT(RunUntilArrived(t, *a), 0);
  a->ResetPath();
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->remainingDistance(), 0.0f);
}

// The obstacle comes from the scene file and nothing switches it on here, so the detour shows that
// loading alone carves it.
TEST(NavScene, FieldsLoadFromContentAndObstaclesCarveAtLoad) {
  TestEngine t;
  Scene* scene = t->scenes().LoadSceneFile(std::string(SNEAKLING_FIXTURES_DIR) + "/nav_room.json");
  ASSERT_NE(scene, nullptr);
  auto* s = FindObjectOfType<NavSurface>();
  auto* a = FindObjectOfType<NavAgent>();
  auto* o = FindObjectOfType<NavObstacle>();
  ASSERT_TRUE(s && a && o);
  EXPECT_EQ(s->boundsMax, Vector3(8, 2, 6));
  EXPECT_FLOAT_EQ(s->cellSize, 0.2f);
  EXPECT_FLOAT_EQ(s->agentRadius, 0.4f);
  EXPECT_EQ(s->obstacleLayers, 4096);
  EXPECT_FLOAT_EQ(a->speed, 2.5f);
  EXPECT_FLOAT_EQ(a->stoppingDistance, 0.3f);
  EXPECT_FLOAT_EQ(a->angularSpeed, 360.0f);
  EXPECT_EQ(o->size, Vector3(0.4f, 1, 4));
  // The wall obstacle splits the room but for a gap at its north end.
  a->SetDestination({7, 0, 1});
  ASSERT_GT(RunUntilArrived(t, *a), 0);
  bool north = false;
  // A corner beyond z = 4.3 shows that the path went through the northern gap.
  for (const Vector3& c : a->corners()) north = north || c.z > 4.3f;
  EXPECT_TRUE(north);
  EXPECT_LE(a->remainingDistance(), 0.3f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(NavObstacle, OverlappingObstaclesRestoreOnlyWhatNoneStillCovers) {
  TestEngine t;
  NavSurface* s = navtest::MakeSurface(10, 0.3f, {NavShape::Box({7, 0.5f, 2}, {0.5f, 0.5f, 0.5f})});
  ASSERT_TRUE(s->Bake());
  auto make = [](float x) {
    GameObject* go = GameObject::Create("Box");
    go->transform().set_position({x, 0.5f, 2});
    return go->AddComponent<NavObstacle>();
  };
  NavObstacle* a = make(4.5f);  // overlaps b, which overlaps the baked box
  NavObstacle* b = make(5.5f);
  const NavGrid& g = s->grid();
  const NavCell shared = g.CellOf({5.0f, 2.7f}), onlyA = g.CellOf({3.8f, 2}), baked = g.CellOf({6.25f, 2});
  EXPECT_TRUE(g.Blocked(shared.x, shared.z));
  // Carving also marks cells that are already blocked by the bake, so the two states have to be
  // stored separately for the later checks to hold.
  EXPECT_TRUE(g.Carved(baked.x, baked.z));
  a->set_enabled(false);
  EXPECT_TRUE(g.Blocked(shared.x, shared.z));  // b still covers it
  EXPECT_FALSE(g.Blocked(onlyA.x, onlyA.z));
  b->set_enabled(false);
  EXPECT_FALSE(g.Blocked(shared.x, shared.z));
  EXPECT_TRUE(g.Blocked(baked.x, baked.z));  // baking is never undone by carving
  EXPECT_TRUE(g.StaticBlocked(baked.x, baked.z));
}

}  // namespace
}  // namespace engine
