#include <gtest/gtest.h>

#include <fstream>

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

}  // namespace
