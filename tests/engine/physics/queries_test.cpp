#include <gtest/gtest.h>

#include "engine/physics/physics.hpp"
#include "tests/engine/physics/physics_helpers.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

using testing::MakeBox;
using testing::MakeSphere;

// A row of shapes along +Z on different layers, one of them a trigger.
class PhysicsQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    near = MakeBox("near", {0, 0, 3}, {2, 2, 0.5f}, 0);
    trigger = MakeBox("trigger", {0, 0, 5}, {2, 2, 0.5f}, 8, true);
    far = MakeSphere("far", {0, 0, 8}, 1.0f, 12);
    auto* capsuleGo = GameObject::Create("capsule");
    capsuleGo->set_layer(9);
    capsuleGo->transform().set_position({0, 0, 12});
    capsule = capsuleGo->AddComponent<CapsuleCollider>();
    capsule->direction = 0;  // lying along X
  }
  TestEngine t;
  BoxCollider* near = nullptr;
  BoxCollider* trigger = nullptr;
  SphereCollider* far = nullptr;
  CapsuleCollider* capsule = nullptr;
};

TEST_F(PhysicsQueries, RaycastFindsTheNearestColliderOnTheMask) {
  struct Case {
    const char* what;
    int mask;
    float maxDistance;
    Collider* expected;
    float distance;
    Vector3 normal;
  };
  const Case cases[] = {
      {"everything: the near box", Physics::kAllLayers, 100, near, 2.75f, {0, 0, -1}},
      {"trigger layer", 1 << 8, 100, trigger, 4.75f, {0, 0, -1}},
      {"obstacle layer: the sphere", 1 << 12, 100, far, 7.0f, {0, 0, -1}},
      {"chaser layer: the capsule's side", 1 << 9, 100, capsule, 11.5f, {0, 0, -1}},
      {"too short for the sphere", 1 << 12, 6.5f, nullptr, 0, {}},
      {"empty mask", 0, 100, nullptr, 0, {}},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool got = Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, c.maxDistance, c.mask);
    Collider* want = c.expected;
    EXPECT_EQ(got, want != nullptr) << c.what;
    if (!got || !want) continue;
    EXPECT_EQ(hit.collider, want) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
    EXPECT_NEAR(hit.point.z, c.distance, 1e-4f) << c.what;
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f) << c.what;
  }
}

TEST_F(PhysicsQueries, TriggersFollowTheGlobalSettingUnlessAskedOtherwise) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 4}, {0, 0, 1}, hit, 100, Physics::kAllLayers));
  EXPECT_EQ(hit.collider, trigger);
  Physics::set_queriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 4}, {0, 0, 1}, hit, 100, Physics::kAllLayers));
  EXPECT_EQ(hit.collider, far);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 0.5f).empty());
  ASSERT_TRUE(Physics::Raycast({0, 0, 4}, {0, 0, 1}, hit, 100, Physics::kAllLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider, trigger);
}

TEST_F(PhysicsQueries, RayStartingInsideAColliderPassesThroughIt) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 3}, {0, 0, 1}, hit, 100, ~(1 << 8)));
  EXPECT_EQ(hit.collider, far);
}

TEST_F(PhysicsQueries, OverlapSphereHonoursMasksAndTouchingShapes) {
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->name());
    std::sort(out.begin(), out.end());
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4}, 1.0f)), (V{"near", "trigger"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4}, 1.0f, 1 << 8)), (V{"trigger"}));
  // The box corner is at (1, 1, 3.25): a sphere reaching just past it overlaps, one short of it not.
  EXPECT_EQ(names(Physics::OverlapSphere({2, 2, 3.25f}, 1.42f, 1)), (V{"near"}));
  EXPECT_TRUE(Physics::OverlapSphere({2, 2, 3.25f}, 1.40f, 1).empty());
  // The capsule lies along X: its end cap reaches x = 1.
  EXPECT_EQ(names(Physics::OverlapSphere({1.5f, 0, 12}, 0.55f)), (V{"capsule"}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 1.5f, 12}, 0.45f).empty());

  Collider* buffer[1] = {nullptr};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 4}, 1.0f, buffer), 1);
  EXPECT_NE(buffer[0], nullptr);
}

TEST_F(PhysicsQueries, DisabledOrDeactivatedCollidersAreNotFound) {
  near->set_enabled(false);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1 << 0));
  near->set_enabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1 << 0));
  far->gameObject().SetActive(false);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 8}, 0.5f).empty());
}

TEST_F(PhysicsQueries, MovedAndRotatedCollidersAreQueriedWhereTheyAreNow) {
  near->transform().set_position({5, 0, 0});
  near->transform().set_rotation(math::Euler(0, 90, 0));  // now 0.5 deep along X
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, 1));
  EXPECT_NEAR(hit.distance, 4.75f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  near->transform().set_localScale({1, 1, 4});  // 2 deep along world X
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, 1));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
}

TEST(PhysicsLayers, MasksFromProjectNamesAndTheCollisionMatrix) {
  TestEngine t;
  const Project& p = t->project();
  EXPECT_EQ(p.GetMask({"Crawling"}), 1 << 8);
  EXPECT_EQ(p.GetMask({"Player", "Chaser"}), (1 << 6) | (1 << 9));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 10));
  Physics::IgnoreLayerCollision(9, 10);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 10));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 9));
  Physics::IgnoreLayerCollision(10, 9, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 10));
}

}  // namespace
}  // namespace engine
