// The baby under a table, as the player sees it in the shipped first level: its shape shows
// through the table top instead of vanishing.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "tests/support/game_window.hpp"

namespace engine {
namespace {

TEST(BabySilhouette, ShowsThroughTheTableThatHidesIt) {
  GameWindow w(1);
  GameObject* baby = w.Find("Baby");
  GameObject* table = w.Find("Table");
  ASSERT_TRUE(baby && table);
  w.Down({270, 150});
  w.Frames(3);
  w.Up({270, 150});
  baby->transform().set_position(table->transform().position());
  w.Frames(30);
  // The table top's colour right above the baby, and then the same with no silhouettes.
  const Vector2 at = w.ScreenOf(baby->transform().position() + Vector3(0, 0.25f, 0));
  w.Capture("baby_under_table");
  const Color shown = w.At(static_cast<int>(at.x), static_cast<int>(at.y));
  for (MeshRenderer* r : baby->GetComponentsInChildren<MeshRenderer>(true)) r->silhouette.a = 0;
  w.Capture("baby_under_table_without_silhouette");
  const Color hidden = w.At(static_cast<int>(at.x), static_cast<int>(at.y));
  // Wood is red over blue; the silhouette's pale blue turns that round.
  EXPECT_GT(hidden.r, hidden.b) << "without it the table top hides the baby";
  EXPECT_GT(shown.b, shown.r) << "shown " << shown.r << " " << shown.g << " " << shown.b;
  EXPECT_GT(shown.b - hidden.b, 0.2f);
}

}  // namespace
}  // namespace engine
