#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

// The fixture room: every physics component with its fields set from content.
TEST(PhysicsScene, ContentSetsFieldsByNameAndTheRoomPlays) {
  TestEngine t;
  t->scenes().LoadSceneFile(std::string(SNEAKLING_FIXTURES_DIR) + "/physics_room.json");
  GameObject* ball = t->FindGameObject("Ball");
  GameObject* crate = t->FindGameObject("HeldCrate");
  GameObject* baby = t->FindGameObject("Baby");
  ASSERT_TRUE(ball && crate && baby);
  auto* body = ball->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(body->mass, 2);
  EXPECT_FLOAT_EQ(body->drag, 0.1f);
  EXPECT_FLOAT_EQ(ball->GetComponent<SphereCollider>()->radius, 0.25f);
  EXPECT_TRUE(crate->GetComponent<Rigidbody>()->isKinematic);
  auto* controller = baby->GetComponent<CharacterController>();
  EXPECT_EQ(controller->motor.get(), baby->GetComponent<CharacterMotor>());
  EXPECT_FLOAT_EQ(controller->MaxStableMoveSpeed, 3.5f);

  // The table is a trigger on the "Crawling" layer: the crawl check finds it, nothing else does.
  const int crawling = t->project().GetMask({"Crawling"});
  EXPECT_EQ(Physics::OverlapSphere({0, 0.75f, 4}, 1.0f, crawling).size(), 1u);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0.75f, 0}, 1.0f, crawling).empty());

  t.Seconds(2);
  EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.05f);
  EXPECT_FLOAT_EQ(crate->transform().position().y, 2.0f);
  // The baby walks under the table towards +Z at no more than 3.5 units per second.
  for (int i = 0; i < 60; ++i) {
    controller->SetInputs({1, 0, {0, 0, 0, 0}, false, false, false});
    t.Frames(1);
  }
  EXPECT_GT(baby->transform().position().z, 2.0f);
  EXPECT_LE(baby->transform().position().z, 3.5f + 1e-3f);
}

}  // namespace
}  // namespace engine
