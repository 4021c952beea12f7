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
// bone colliders off and the bodies asleep, then colliders on, bodies simulated and pushed.
TEST(RagdollSetup, ParentAnimatesAsleepThenFallsWithThePush) {
  TestEngine t{SNEAKLING_CONTENT_DIR};
  GameObject* floor = GameObject::Create("Floor");
  floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
  floor->transform().set_position({0, -0.5f, 0});
  GameObject* mother = Instantiate(*t->assets().Load<Prefab>("prefabs/MotherRagdoll"));
  Animator* animator = mother->GetComponent<Animator>();
  Transform* hips = animator->FindBone("Hips");
  Transform* head = animator->FindBone("Head");
  ASSERT_NE(hips->gameObject().GetComponent<Rigidbody>(), nullptr);
  std::vector<Rigidbody*> bodies = mother->GetComponentsInChildren<Rigidbody>();
  ASSERT_EQ(bodies.size(), 14u) << "a body per bone";
  for (Rigidbody* b : bodies) EXPECT_TRUE(b->isKinematic) << b->gameObject().name();
  std::vector<Collider*> bones = mother->GetComponentsInChildren<Collider>();
  Collider* base = mother->GetComponent<Collider>();
  ASSERT_NE(base, nullptr);
  std::erase(bones, base);
  ASSERT_EQ(bones.size(), 14u);
  for (Collider* c : bones) EXPECT_FALSE(c->enabled()) << c->gameObject().name();

  animator->SetBool("Walk", true);
  t.Seconds(1.0);
  EXPECT_NEAR(hips->position().y, 0.95f, 0.05f) << "the walk carries the kinematic body";
  const Vector3 start = hips->position();

  base->set_enabled(false);
  animator->set_enabled(false);
  for (Collider* c : bones) c->set_enabled(true);
  for (Rigidbody* b : bodies) {
    b->set_isKinematic(false);
    b->WakeUp();
  }
  for (Rigidbody* b : bodies) b->AddForce({0, -1500, 750});
  t.Seconds(3.0);
  EXPECT_GT(hips->position().z - start.z, 0.2f) << "pushed forward";
  EXPECT_LT(head->position().y, 0.6f) << "fallen over";
  EXPECT_GT(head->position().y, 0.0f) << "resting on the floor, not through it";
  EXPECT_GT(hips->position().y, 0.0f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A posed figure holds its pose while animated; let go (animator off, bone colliders on,
// body simulated), it stays if its pose balances, or topples, and comes to rest on the floor
// near where it stood; a body that gathered speed while held would fly off.
TEST(RagdollSetup, PosedFigureHoldsThenSettles) {
  struct Case {
    int pose;
    bool standsUpright;
    float reach;  // how far the hips may end up from where they stood
  };
  for (const Case& c : {Case{1, true, 0.2f}, Case{7, false, 0.2f}, Case{12, false, 1.6f}}) {
    const int pose = c.pose;
    TestEngine t{SNEAKLING_CONTENT_DIR};
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
    floor->transform().set_position({0, -0.5f, 0});
    GameObject* figure = Instantiate(*t->assets().Load<Prefab>("prefabs/PosedFigure"));
    Animator* animator = figure->GetComponent<Animator>();
    animator->SetInteger("pose", pose);
    t.Seconds(2.0);
    EXPECT_EQ(animator->currentState(), "Pose" + std::to_string(pose));
    Transform* hips = animator->FindBone("Hips");
    const Vector3 held = hips->position();
    animator->set_enabled(false);
    figure->GetComponent<Collider>()->set_enabled(false);
    for (Collider* part : figure->GetComponentsInChildren<Collider>()) part->set_enabled(part->transform().parent() != nullptr);
    Rigidbody* body = hips->gameObject().GetComponent<Rigidbody>();
    body->set_isKinematic(false);
    body->WakeUp();
    t.Seconds(3.0);
    const Vector3 p = hips->position();
    EXPECT_LT(glm::length(Vector3(p.x - held.x, 0, p.z - held.z)), c.reach) << "pose " << pose << " slid or flew off";
    if (c.standsUpright) {
      EXPECT_GT(p.y, held.y - 0.05f) << "pose " << pose << " fell although it balances";
    }
    EXPECT_GT(p.y, 0.0f) << "pose " << pose << " sank through the floor";
    EXPECT_LT(p.y, held.y + 0.05f) << "pose " << pose << " jumped";
  }
}

}  // namespace
}  // namespace engine
