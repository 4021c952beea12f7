// The shipped set-piece prefabs load with their parts wired, so a level is furniture plus
// instances of them.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/engine.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/nav/nav_obstacle.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/waypoint_indicator.hpp"
#include "game/setpieces/band_force.hpp"
#include "game/setpieces/chain_reaction_object.hpp"
#include "game/setpieces/crawlable_object.hpp"
#include "game/setpieces/explosion_forcer.hpp"
#include "game/setpieces/finish.hpp"
#include "game/setpieces/interactable_object.hpp"
#include "game/setpieces/pool_color_changer.hpp"
#include "game/setpieces/shattered_object.hpp"
#include "tests/support/test_engine.hpp"

namespace {

using engine::FindObjectOfType;

// A scene file with one instance of each set-piece prefab is written, loaded and run for two
// frames, after which the components are found by type and their references and resting states are
// checked. Finding by type works because no prefab here appears twice. The table is also tripped,
// to prove that its obstacle is wired and not merely present.
TEST(SetpiecePrefabs, LoadWithTheirPartsWired) {
  engine::TestEngine t(SNEAKLING_CONTENT_DIR);
  const auto file = t.dataDir() / "setpieces.json";
  std::ofstream(file) << R"({"objects": [
    {"prefab": "prefabs/InteractableObject", "position": [0, 0, 4]},
    {"prefab": "prefabs/Finish", "position": [0, 0, -4]},
    {"prefab": "prefabs/Table", "position": [4, 0, 0]},
    {"prefab": "prefabs/Vase", "position": [-4, 0, 0]},
    {"prefab": "prefabs/Pool", "position": [8, 0, 0]},
    {"prefab": "prefabs/Band", "position": [-8, 0, 0]},
    {"prefab": "prefabs/ExplosionForcer"},
    {"prefab": "prefabs/ChainReactionObject", "id": "bucket"}]})";
  ASSERT_NE(t->scenes().LoadSceneFile(file.string()), nullptr);
  // Gives the components time to start up: the link to the finish and the pool's colour, checked
  // below, are in place only once their code has run.
  t.Frames(2);

  auto* object = FindObjectOfType<InteractableObject>();
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->rigidbody && object->rigidbody->isKinematic);
  EXPECT_TRUE(object->spark && object->arrow && object->arrowRoot);
  ASSERT_NE(object->ModelCollider(), nullptr);
  EXPECT_FALSE(object->ModelCollider()->enabled());
  EXPECT_TRUE(object->ModelCollider()->CompareTag("InteractableModel"));
  // Object and finish come from separate prefabs, so neither file can hold a reference to the
  // other; the link has to be made at run time.
  EXPECT_EQ(object->GetFinish(), FindObjectOfType<Finish>()) << "the object found the level's finish";

  auto* finish = FindObjectOfType<Finish>();
  EXPECT_NE(finish->ThrowPoint(), nullptr);
  // Hidden until the steal, as is the indicator, so a freshly loaded level must show neither.
  EXPECT_TRUE(finish->root && !finish->root->activeSelf());
  EXPECT_TRUE(finish->indicator && !finish->indicator->enabled());

  auto* table = FindObjectOfType<CrawlableObject>();
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->CompareTag("CrawlableObject"));
  // The number is looked up by name in the project, so the test holds if the layers are
  // renumbered.
  EXPECT_EQ(table->gameObject().layer(), t->project().NameToLayer("Crawling"));
  ASSERT_TRUE(table->obstacle);
  // Checked off first, so that the same check after the trip proves a change.
  EXPECT_FALSE(table->obstacle->enabled());
  table->OnTriggerChaser();
  EXPECT_TRUE(table->obstacle->enabled());

  auto* vase = FindObjectOfType<ShatteredObject>();
  ASSERT_NE(vase, nullptr);
  EXPECT_EQ(vase->fragments.size(), 6u);
  EXPECT_TRUE(vase->baseModel && vase->gameConfigs);
  // The pieces must stay hidden while the vase is whole.
  EXPECT_FALSE(vase->fragmentContainer->activeSelf());

  auto* pool = FindObjectOfType<PoolColorChanger>();
  ASSERT_NE(pool, nullptr);
  // Both must be the same material, or recolouring the one would leave the drawn water unchanged.
  EXPECT_EQ(pool->renderer->material, pool->greenMat);
  EXPECT_EQ(pool->greenMat->GetColor(PoolColorChanger::kColorProperty), pool->defaultColor);

  EXPECT_NE(FindObjectOfType<BandForce>(), nullptr);
  EXPECT_NE(FindObjectOfType<ExplosionForcer>()->gameConfigs, nullptr);
  // The argument takes switched-off objects into the search; the bucket is inactive, as checked
  // below, and would otherwise be missed.
  auto* bucket = FindObjectOfType<ChainReactionObject>(true);
  ASSERT_NE(bucket, nullptr);
  EXPECT_FALSE(bucket->gameObject().activeSelf()) << "prepared objects wait switched off";
  EXPECT_TRUE(bucket->water && bucket->onChainStart && bucket->onChainEnded);
}

}  // namespace
