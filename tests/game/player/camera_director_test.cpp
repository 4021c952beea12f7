// The level camera as a player sees it: the view leans towards nearby threats, and by a
// wall it shows the room rather than the dark beyond it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/follow_camera.hpp"
#include "game/player/camera_director.hpp"
#include "tests/support/game_window.hpp"

namespace engine {
namespace {

TEST(CameraDirector, LeansPartWayTowardsTheNearThreatsAndNoFurtherThanItsLimit) {
  TestEngine t;
  auto* director = GameObject::Create("Director")->AddComponent<GameAssets::Scripts::CameraDirector>();
  director->leanRadius = 9;
  director->leanShare = 0.5f;
  director->maxLean = 3;
  // Away from the origin, so that offsets from the baby and plain world positions give different
  // answers.
  const Vector3 baby(1, 0, 1);
  struct Case {
    const char* name;
    std::vector<Vector3> threats;
    Vector3 lean;
  };
  // The lean is half the weighted mean of the offsets from the baby, and a threat's weight falls
  // from 1 at the baby to 0 at the radius. For "the nearer pulls harder" the offsets are 2 east
  // and 6 north, with weights 7/9 and 3/9: the mean is (1.4, 0, 1.8) and half of it (0.7, 0, 0.9).
  // In the last case half of 8.5 is 4.25, which the limit cuts to 3.
  const Case cases[] = {
      {"nobody", {}, {0, 0, 0}},
      {"beyond the radius", {{11, 0, 1}}, {0, 0, 0}},
      {"one to the east", {{5, 0, 1}}, {2, 0, 0}},
      {"height does not count", {{5, 3, 1}}, {2, 0, 0}},
      {"two opposite, alike", {{5, 0, 1}, {-3, 0, 1}}, {0, 0, 0}},
      {"the nearer pulls harder", {{3, 0, 1}, {1, 0, 7}}, {0.7f, 0, 0.9f}},  // weights 7/9 and 3/9
      {"far but inside: capped at the limit", {{1, 0, 9.5f}}, {0, 0, 3}},
  };
  for (const Case& c : cases) {
    const Vector3 lean = director->LeanFor(baby, c.threats);
    EXPECT_NEAR(lean.x, c.lean.x, 1e-4f) << c.name;
    EXPECT_NEAR(lean.y, c.lean.y, 1e-4f) << c.name;
    EXPECT_NEAR(lean.z, c.lean.z, 1e-4f) << c.name;
  }
}

// Share of the upper part of the frame that shows the camera's background: the void.
float VoidShare(const GameWindow& w) {
  int dark = 0, n = 0;
  for (int y = w.height() * 6 / 10; y < w.height() * 9 / 10; y += 4)
    for (int x = 0; x < w.width(); x += 4, ++n) {
      const Color c = w.At(x, y);
      // All three channels must match within 0.02, about five steps of 255, so other dark surfaces
      // are less likely to count as void.
      dark += std::abs(c.r - 0x20 / 255.0f) < 0.02f && std::abs(c.g - 0x24 / 255.0f) < 0.02f &&
              std::abs(c.b - 0x2c / 255.0f) < 0.02f;
    }
  return static_cast<float>(dark) / static_cast<float>(n);
}

TEST(CameraDirector, ByTheFarWallTheViewStaysInTheRoom) {
  GameWindow w(2);
  auto* camera = FindObjectOfType<FollowCamera>();
  ASSERT_NE(camera, nullptr);
  GameObject* baby = w.Find("Baby");
  GameObject* toy = w.Find("InteractableObject");
  ASSERT_TRUE(baby && toy);
  w.Down({270, 150});
  w.Frames(3);
  EXPECT_TRUE(camera->keepInBounds) << "the level gave the camera its room (the opening is over)";
  baby->transform().set_position(toy->transform().position() - Vector3(0, 0, 0.8f));
  // Gives the camera time to follow the jump before the frame is judged.
  w.Frames(90);
  w.Capture("camera_by_the_far_wall");
  EXPECT_LT(VoidShare(w), 0.05f);
  const Vector3 v = Camera::main()->WorldToViewportPoint(baby->transform().position());
  // Keeping the void out must not be paid for by losing the baby: it has to stay clear of the top
  // and bottom 14% of the frame.
  EXPECT_GT(v.y, 0.14f);
  EXPECT_LT(v.y, 0.86f);
}

}  // namespace
}  // namespace engine
