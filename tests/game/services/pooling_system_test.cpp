/*
 * Drives an object pool loaded from a fixture scene through filling, handing out, growing and
 * handing back. The loader sets the pool's options and then runs one frame, in which the copies
 * are made, so each test starts with a filled pool. From there the tests request copies by kind
 * name and judge them by their active flag, their parent and the number of copies the pool holds
 * for that kind.
 */
#include "game/services/pooling_system.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "tests/support/test_engine.hpp"

namespace NookFramework {
namespace {

// The fixture scene holds a pool with a "Coin" template and an inactive parent.
class PoolingTest : public ::testing::Test {
 protected:
  engine::TestEngine engine;
  PoolingSystem* pool = nullptr;
  // The options must be written before the first frame runs, because that frame reads them to make
  // the copies. Setting them after Load would not change the initial fill.
  void Load(int amount, int defaultAmount, bool expand) {
    engine->scenes().LoadSceneFile(SNEAKLING_FIXTURES_DIR "/scenes/events_pool.json");
    pool = engine->FindObjectOfType<PoolingSystem>();
    ASSERT_NE(pool, nullptr);
    pool->poolingItems[0].amount = amount;
    pool->defaultPoolAmount = defaultAmount;
    pool->poolExpand = expand;
    engine.Frames(1);  // first frame: copies made
  }
};

TEST_F(PoolingTest, AmountZeroUsesTheDefault) {
  Load(0, 10, true);
  EXPECT_EQ(pool->pooledItems[0].size(), 10u);
  EXPECT_EQ(PoolingSystem::Instance.get(), pool);
  for (const auto& copy : pool->pooledItems[0]) {
    EXPECT_FALSE(copy->activeSelf());
    // Idle copies are inactive children of the pool's own object, and a copy that is handed back
    // returns to this state.
    EXPECT_EQ(copy->transform().parent(), &pool->transform());
  }
}

TEST_F(PoolingTest, EmptyKindGrowsByOnePerRequest) {
  Load(0, 0, true);
  EXPECT_TRUE(pool->pooledItems[0].empty());
  auto* a = pool->InstantiateItem("Coin", engine::Vector3(1, 2, 3));
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform().position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(pool->pooledItems[0].size(), 1u);
  // An unknown kind yields null even with expansion on, and the Coin list does not grow.
  EXPECT_EQ(pool->InstantiateItem("Nothing"), nullptr);
  EXPECT_EQ(pool->pooledItems[0].size(), 1u);
}

TEST_F(PoolingTest, NoExpansionReturnsNoneWhenAllAreInUse) {
  Load(2, 10, false);
  ASSERT_NE(pool->InstantiateItem("Coin"), nullptr);
  ASSERT_NE(pool->InstantiateItem("Coin"), nullptr);
  EXPECT_EQ(pool->InstantiateItem("Coin"), nullptr);
  EXPECT_EQ(pool->pooledItems[0].size(), 2u);
}

TEST_F(PoolingTest, HandBackWaitsGameTimeAndStandsStillAtTimeScaleZero) {
  Load(1, 10, false);
  auto* parent = engine->FindGameObject("Shelf");
  auto* copy = pool->InstantiateItem("Coin", engine::Vector3(0), engine::math::Identity(), parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  // The two seconds are scaled game time. The five seconds at scale zero add nothing, 1.9 falls
  // short, and the further 0.2 reaches 2.1 and releases the copy.
  pool->DestroyItem(copy, 2);
  engine->time().SetTimeScale(0);
  engine.Seconds(5);
  EXPECT_TRUE(copy->activeSelf());
  engine->time().SetTimeScale(1);
  engine.Seconds(1.9);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(pool->GetPooledItem("Coin"), nullptr);
  engine.Seconds(0.2);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->transform().parent(), &pool->transform());
  EXPECT_EQ(pool->GetPooledItem("Coin"), copy);
}

TEST_F(PoolingTest, CopyUnderAnInactiveParentCountsAsFree) {
  Load(1, 10, false);
  auto* copy = pool->InstantiateItem("Coin");
  auto* hidden = engine->FindGameObject("Shelf");
  hidden->SetActive(false);
  copy->transform().SetParent(&hidden->transform());
  // The copy's own flag was never cleared, so the free check has to look at whether it is active
  // in the hierarchy, which the hidden parent prevents.
  EXPECT_EQ(pool->GetPooledItem("Coin"), copy);
}

TEST_F(PoolingTest, CopyDestroyedWithItsParentLeavesThePool) {
  Load(1, 10, true);
  auto* shelf = engine->FindGameObject("Shelf");
  auto* lost = pool->InstantiateItem("Coin", engine::Vector3(0), engine::math::Identity(), shelf);
  ASSERT_NE(lost, nullptr);
  // The raw pointer would dangle after the destroy, so a handle is used to see that the copy is
  // really gone.
  engine::Handle<engine::GameObject> lostHandle(lost);
  engine::Destroy(shelf);
  // Still there until the end of the frame, but no longer the pool's to hand out.
  auto* fresh = pool->GetPooledItem("Coin");
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, lost);
  engine.Frames(1);
  EXPECT_FALSE(lostHandle);
  auto* next = pool->InstantiateItem("Coin");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next, fresh);
  // The lost copy was dropped from the list and one replacement made, so the count is 1 and not 2.
  EXPECT_EQ(pool->pooledItems[0].size(), 1u);
  pool->DestroyItem(next, 0);
  engine.Frames(2);
  EXPECT_EQ(pool->GetPooledItem("Coin"), next);
}

}  // namespace
}  // namespace NookFramework
