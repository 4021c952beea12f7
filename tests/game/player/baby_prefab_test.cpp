#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/player/player.hpp"
#include "game/player/player_hide_handler.hpp"
#include "game/player/player_movement.hpp"
#include "tests/support/test_engine.hpp"

namespace {

// The shipped baby loads with every player component wired to the shipped assets.
TEST(BabyPrefab, LoadsWithItsComponentsWired) {
  engine::TestEngine t(SNEAKLING_CONTENT_DIR);
  const auto file = t.dataDir() / "baby_scene.json";
  std::ofstream(file) << R"({"objects": [{"prefab": "prefabs/Baby", "id": "baby"}]})";
  ASSERT_NE(t->scenes().LoadSceneFile(file.string()), nullptr);
  Player* player = engine::FindObjectOfType<Player>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->hand);
  EXPECT_TRUE(player->characterMotor);
  EXPECT_NE(player->onSteal, nullptr);
  auto* movement = player->gameObject().GetComponent<PlayerMovement>();
  ASSERT_NE(movement, nullptr);
  EXPECT_TRUE(movement->characterController);
  EXPECT_NE(movement->gameConfigs, nullptr);
  EXPECT_NE(player->gameObject().GetComponent<PlayerHideHandler>(), nullptr);
}

// The disguise is a carton: while the baby shows it waits wholly under the floor and draws
// no see-through silhouette there (a pale blue tile under the baby); raised to hide the
// baby it stands on the floor as a box, not as a slab.
TEST(BabyPrefab, TheDisguiseWaitsUnderTheFloorAndStandsOnItAsABox) {
  engine::TestEngine t(SNEAKLING_CONTENT_DIR);
  const auto file = t.dataDir() / "baby_scene.json";
  std::ofstream(file) << R"({"objects": [{"prefab": "prefabs/Baby", "id": "baby"}]})";
  ASSERT_NE(t->scenes().LoadSceneFile(file.string()), nullptr);
  t.Frames(1);
  Player* player = engine::FindObjectOfType<Player>();
  ASSERT_NE(player, nullptr);
  auto* hide = player->gameObject().GetComponent<PlayerHideHandler>();
  ASSERT_NE(hide, nullptr);
  engine::Transform* disguise = hide->hideObjectModel.get();
  ASSERT_NE(disguise, nullptr);
  float low = 1e9f, high = -1e9f, minX = 1e9f, maxX = -1e9f;
  const auto renderers = disguise->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true);
  ASSERT_GE(renderers.size(), 3u) << "a body, flaps and tape";
  for (const engine::MeshRenderer* r : renderers) {
    const engine::Transform& part = r->transform();
    EXPECT_EQ(r->silhouette.a, 0.0f) << part.gameObject().name() << " shows through the floor";
    const engine::Vector3 at = part.position(), half = part.lossyScale() * 0.5f;
    low = std::min(low, at.y - half.y);
    high = std::max(high, at.y + half.y);
    minX = std::min(minX, at.x - half.x);
    maxX = std::max(maxX, at.x + half.x);
  }
  EXPECT_LT(high, 0.0f) << "shown, the disguise stays under the floor";
  const float lift = 0.36f;  // the hide handler raises the disguise by this much
  EXPECT_NEAR(low + lift, 0.0f, 0.02f) << "hiding, it stands on the floor";
  EXPECT_GT((high - low) / (maxX - minX), 0.4f) << "a box, not a slab: " << high - low << " high, " << maxX - minX << " wide";
}

}  // namespace
