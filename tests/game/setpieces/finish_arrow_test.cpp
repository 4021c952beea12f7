// After the steal, the finish is marked by an arrow at the screen's edge while it is out of
// view: seen in the shipped second level, where the toy lies across the room from it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/waypoint_indicator.hpp"
#include "tests/support/game_window.hpp"

namespace engine {
namespace {

// Pixels of the arrow's own amber (#ffd24a, drawn unlit) within `band` pixels of the
// screen's edges; a yellow vision fan blended over the floor is duller.
int AmberNearTheEdge(const GameWindow& w, int band) {
  int n = 0;
  for (int y = 0; y < w.height(); ++y)
    for (int x = 0; x < w.width(); ++x) {
      if (x >= band && y >= band && x < w.width() - band && y < w.height() - band) continue;
      const Color c = w.At(x, y);
      n += c.r > 0.97f && std::abs(c.g - 0.824f) < 0.04f && std::abs(c.b - 0.29f) < 0.05f;
    }
  return n;
}

TEST(FinishArrow, PointsToTheFinishFromTheEdgeAfterTheSteal) {
  GameWindow w(2);
  w.Down({270, 150});
  w.Frames(5);
  auto* arrow = FindObjectOfType<WaypointIndicator>();
  ASSERT_NE(arrow, nullptr) << "the finish carries the arrow";
  EXPECT_FALSE(arrow->enabled()) << "no arrow before the steal";
  w.Capture("finish_arrow_before_steal");
  const int band = 80;  // the arrow sits 45 px in and is 35 px long at this size
  const int before = AmberNearTheEdge(w, band);

  GameObject* baby = w.Find("Baby");
  GameObject* toy = w.Find("InteractableObject");
  ASSERT_TRUE(baby && toy);
  baby->transform().set_position(toy->transform().position());
  for (int i = 0; i < 60 && !arrow->enabled(); ++i) w.Frames(1);
  ASSERT_TRUE(arrow->enabled()) << "the steal shows the arrow";
  w.Frames(20);
  w.Capture("finish_arrow_after_steal");
  Vector2 at, towards;
  ASSERT_TRUE(arrow->Place(Vector2(w.width(), w.height()), 0.5f, at, towards)) << "the finish is out of view";
  EXPECT_EQ(before, 0);
  EXPECT_GT(AmberNearTheEdge(w, band), 150) << "the arrow is drawn at the edge";
  // It points from the middle of the screen towards where the finish is.
  GameObject* finish = w.Find("Finish");
  ASSERT_NE(finish, nullptr);
  const Vector2 toFinish = w.ScreenOf(finish->transform().position()) - Vector2(w.width(), w.height()) * 0.5f;
  EXPECT_GT(glm::dot(glm::normalize(toFinish), towards), 0.9f);
}

}  // namespace
}  // namespace engine
