// The shipped chaser prefabs load with their rigs and every reference resolved, and run.
#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/chasers/catch_point.hpp"
#include "game/chasers/chaser.hpp"
#include "game/chasers/chaser_animation_handler.hpp"
#include "game/chasers/chaser_movement_handler.hpp"
#include "game/vision/cone_of_vision.hpp"
#include "game/chasers/static_waypoint.hpp"
#include "tests/support/test_engine.hpp"

namespace {

// What is expected of one prefab: cone says whether a ConeOfVision must be somewhere in it, and
// dog is the value its isDog flag must have.
struct PrefabCase {
  const char* id;
  bool cone;
  bool dog;
};

class ChaserPrefabs : public ::testing::TestWithParam<PrefabCase> {};

// Each prefab gets its own engine on the shipped content. The root and the chaser are asserted
// because the lines after them dereference both.
TEST_P(ChaserPrefabs, LoadWiredAndRun) {
  const PrefabCase c = GetParam();
  engine::TestEngine t(SNEAKLING_CONTENT_DIR);
  auto* prefab = t->assets().Load<engine::Prefab>(c.id);
  engine::GameObject* root = engine::Instantiate(*prefab, nullptr);
  ASSERT_TRUE(root);
  Chaser* chaser = root->GetComponentInChildren<Chaser>();
  ASSERT_TRUE(chaser) << c.id;
  // One null among these fails the whole expression, and the message names the prefab, not the
  // field.
  EXPECT_TRUE(chaser->agent && chaser->gameManager && chaser->animationHandler && chaser->catchRigidbody &&
              chaser->baseRigidbody && chaser->onSteal && chaser->onCaught && chaser->onGameEnded &&
              chaser->onReachedFinish)
      << c.id;
  EXPECT_EQ(chaser->isDog, c.dog);
  EXPECT_TRUE(chaser->CatchPointTransform()) << c.id << ": no catch point";
  EXPECT_TRUE(chaser->animationHandler->animator) << c.id << ": no animator in the rig";
  // Compared both ways: a missing cone fails the patrol and static prefabs, and a stray one fails
  // the basic and dog prefabs.
  EXPECT_EQ(root->GetComponentInChildren<ConeOfVision>() != nullptr, c.cone) << c.id;
  EXPECT_TRUE(root->GetComponentInChildren<ChaserMovementHandler>()) << c.id;
  // Ten frames give the components time to start and update, so that trouble they log is caught
  // below along with trouble from loading.
  t.Frames(10);
  for (const auto& e : t.log().entries())
    EXPECT_LT(e.level, engine::LogLevel::Warning) << c.id << ": " << e.message;
}

INSTANTIATE_TEST_SUITE_P(Chasers, ChaserPrefabs,
                         ::testing::Values(PrefabCase{"prefabs/BasicParent", false, false},
                                           PrefabCase{"prefabs/DogChaser", false, true},
                                           PrefabCase{"prefabs/PatrolParent", true, false},
                                           PrefabCase{"prefabs/StaticParent", true, false},
                                           PrefabCase{"prefabs/StaticParentAround", true, false}),
                         [](const ::testing::TestParamInfo<PrefabCase>& param) {
                           // GoogleTest allows only letters, digits and underscores in a test
                           // name, so the folder is cut off: "prefabs/DogChaser" becomes
                           // "DogChaser". For an id without a slash rfind gives npos, and npos + 1
                           // wraps to 0, which keeps the whole id.
                           const std::string id = param.param.id;
                           return id.substr(id.rfind('/') + 1);
                         });

}  // namespace
