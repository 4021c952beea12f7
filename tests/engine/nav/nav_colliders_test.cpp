#include <gtest/gtest.h>

#include "engine/nav/nav_surface.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

// The bake takes the static solid colliders on the obstacle layers that stand in the
// agents' way, and nothing else.
TEST(NavColliders, BakingTakesTheStaticSolidCollidersOfTheLevel) {
  TestEngine t;
  ASSERT_NE(t->scenes().LoadSceneFile(std::string(SNEAKLING_FIXTURES_DIR) + "/nav_colliders.json"), nullptr);
  auto* s = FindObjectOfType<NavSurface>();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->EnsureBaked());
  struct Probe {
    const char* what;
    Vector2 at;
    bool blocked;
  };
  const Probe probes[] = {
      {"wall on the obstacle layer", {2, 6.8f}, true},
      {"beside the wall, past the radius", {2.5f, 5}, false},
      {"pot", {4.6f, 5}, true},
      {"log, turned along X", {7.2f, 2}, true},
      {"beside the log", {6, 2.7f}, false},
      {"door on a kinematic body", {8, 5}, true},
      {"ball on a dynamic body", {8, 8}, false},
      {"trigger volume", {6, 8}, false},
      {"chaser off the obstacle layers", {2, 8}, false},
      {"lamp above the agents", {4, 8}, false},
      {"open floor", {5, 9}, false},
  };
  const NavGrid& g = s->grid();
  for (const Probe& p : probes) {
    const NavCell c = g.CellOf(p.at);
    EXPECT_EQ(g.Blocked(c.x, c.z), p.blocked) << p.what;
  }
  EXPECT_EQ(s->lastShapeCount(), 4);  // the floor collider lies under the floor level
}

}  // namespace
}  // namespace engine
