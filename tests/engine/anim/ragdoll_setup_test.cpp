#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

// The parents' ragdoll set-up, switched the way the chain end does it: animated with the
// bone colliders off and the body asleep, then colliders on, body simulated and pushed.
TEST(RagdollSetup, ParentAnimatesAsleepThenFallsWithThePush) {
  TestEngine t{SNEAKLING_CONTENT_DIR};
  GameObject* floor = GameObject::Create("Floor");
  floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
  floor->transform().set_position({0, -0.5f, 0});
  GameObject* mother = Instantiate(*t->assets().Load<Prefab>("prefabs/MotherRagdoll"));
  Animator* animator = mother->GetComponent<Animator>();
  Transform* hips = animator->FindBone("Hips");
  Transform* head = animator->FindBone("Head");
  Rigidbody* body = hips->gameObject().GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic);
  std::vector<Collider*> bones = mother->GetComponentsInChildren<Collider>();
  Collider* base = mother->GetComponent<Collider>();
  ASSERT_NE(base, nullptr);
  std::erase(bones, base);
  ASSERT_EQ(bones.size(), 12u);
  for (Collider* c : bones) EXPECT_FALSE(c->enabled()) << c->gameObject().name();

  animator->SetBool("Walk", true);
  t.Seconds(1.0);
  EXPECT_NEAR(hips->position().y, 0.95f, 0.05f) << "the walk carries the kinematic body";
  const Vector3 start = hips->position();

  base->set_enabled(false);
  animator->set_enabled(false);
  for (Collider* c : bones) c->set_enabled(true);
  body->set_isKinematic(false);
  body->WakeUp();
  body->AddForce({0, -1500, 750});
  t.Seconds(3.0);
  EXPECT_GT(hips->position().z - start.z, 0.2f) << "pushed forward";
  EXPECT_LT(head->position().y, 0.6f) << "fallen over";
  EXPECT_GT(head->position().y, 0.0f) << "resting on the floor, not through it";
  EXPECT_GT(hips->position().y, 0.0f);
}

}  // namespace
}  // namespace engine
