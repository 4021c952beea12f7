#include "game/services/holders.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "game/events/game_event.hpp"
#include "tests/support/test_engine.hpp"

namespace GameAssets::Scripts {
namespace {

TEST(Holders, PlacedFromContentTheyHoldWhatTheyName) {
  engine::TestEngine t;
  t->scenes().LoadSceneFile(SNEAKLING_FIXTURES_DIR "/scenes/holders.json");
  auto* build = t->FindObjectOfType<BuildManager>();
  ASSERT_NE(build, nullptr);
  EXPECT_EQ(build->WebGLCanvas.get(), t->FindGameObject("Web Canvas"));
  ASSERT_TRUE(build->WarningPanel);
  EXPECT_EQ(build->WarningPanel->name(), "Warning");
  EXPECT_FALSE(build->WarningPanel->activeSelf()) << "holding a panel does not switch it on";

  auto* managers = t->assets().Load<Managers>("assets/holders_Managers");
  ASSERT_EQ(managers->GetManagers().size(), 2u);
  EXPECT_NE(dynamic_cast<Relayworks::GameEvent*>(managers->GetManagers()[0]), nullptr);
  EXPECT_EQ(managers->GetManagers()[1]->asset_id(), "assets/events2_Curve");
}

TEST(Holders, TheFirstVfxSpawnerStaysTheInstanceWhileItLives) {
  engine::TestEngine t;
  EXPECT_EQ(VFXSpawner::Instance(), nullptr);
  t->scenes().LoadSceneFile(SNEAKLING_FIXTURES_DIR "/scenes/holders.json");
  engine::GameObject* first = t->FindGameObject("Start-up");
  ASSERT_NE(VFXSpawner::Instance(), nullptr);
  EXPECT_EQ(&VFXSpawner::Instance()->gameObject(), first);
  engine::GameObject::Create("Late")->AddComponent<VFXSpawner>();
  EXPECT_EQ(&VFXSpawner::Instance()->gameObject(), first);
  engine::Destroy(first);
  t.Frames(1);
  EXPECT_EQ(VFXSpawner::Instance(), nullptr);
  auto* next = engine::GameObject::Create("Next")->AddComponent<VFXSpawner>();
  EXPECT_EQ(VFXSpawner::Instance(), next) << "an empty instance takes the next one created";
}

}  // namespace
}  // namespace GameAssets::Scripts
