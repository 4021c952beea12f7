// The shipped chain-reaction parent as a ragdoll: every bone has a body and a joint to its
// parent bone; the controller switches them all; woken two seconds after the chain end, the
// parent falls limp and stays on the floor, the bones held together at their joints.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/physics/character_joint.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/events/game_event.hpp"
#include "game/setpieces/ragdoll_controller.hpp"
#include "tests/support/test_engine.hpp"

namespace {

using engine::CharacterJoint;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

struct FallenParent {
  FallenParent() {
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
    floor->transform().set_position({0, -0.5f, 0});
    parent = engine::Instantiate(*t->assets().Load<engine::Prefab>("prefabs/ChainParent"));
    ragdoll = parent->GetComponent<RagdollController>();
    bodies = parent->GetComponentsInChildren<Rigidbody>();
    joints = parent->GetComponentsInChildren<CharacterJoint>();
    t.Frames(2);
  }
  // Lowest and highest bone, and the widest gap at any joint, over the frames watched.
  struct Watch {
    float lowest = 1e9f, highest = -1e9f, widestGap = 0;
  };
  void Measure() {
    for (Rigidbody* b : bodies) {
      seen.lowest = std::min(seen.lowest, b->transform().position().y);
      seen.highest = std::max(seen.highest, b->transform().position().y);
    }
    for (CharacterJoint* j : joints)
      seen.widestGap = std::max(seen.widestGap, glm::length(j->WorldAnchor() - j->ConnectedWorldAnchor()));
  }
  void ChainEnd() { t->assets().Load<Relayworks::GameEvent>("assets/events/ChainEnded")->Raise(); }

  engine::TestEngine t{SNEAKLING_CONTENT_DIR};
  GameObject* parent = nullptr;
  RagdollController* ragdoll = nullptr;
  std::vector<Rigidbody*> bodies;
  std::vector<CharacterJoint*> joints;
  Watch seen;
};

TEST(ChainParentRagdoll, EveryBoneHasABodyJoinedToItsParentBoneAndTheControllerSwitchesThemAll) {
  FallenParent p;
  ASSERT_NE(p.ragdoll, nullptr);
  EXPECT_EQ(p.bodies.size(), 14u);
  EXPECT_EQ(p.joints.size(), p.bodies.size() - 1) << "every bone but the hips hangs on its parent bone";
  ASSERT_EQ(p.ragdoll->rigidbodies.size(), p.bodies.size());
  for (Rigidbody* b : p.bodies) {
    EXPECT_TRUE(std::count(p.ragdoll->rigidbodies.begin(), p.ragdoll->rigidbodies.end(), b) == 1)
        << b->gameObject().name() << " is not switched by the controller";
    EXPECT_TRUE(b->isKinematic) << b->gameObject().name();
  }
  for (CharacterJoint* j : p.joints) {
    ASSERT_TRUE(j->connectedBody) << j->gameObject().name();
    EXPECT_TRUE(j->connected()) << j->gameObject().name();
    // Joined to the nearest bone above that has a body.
    const engine::Transform* up = j->transform().parent();
    while (up && !up->gameObject().GetComponent<Rigidbody>()) up = up->parent();
    EXPECT_EQ(j->connectedBody.get(), up ? up->gameObject().GetComponent<Rigidbody>() : nullptr)
        << j->gameObject().name();
  }
  float total = 0;
  for (Rigidbody* b : p.bodies) total += b->mass;
  EXPECT_GT(total, 50.0f) << "an adult's weight, so the push does not fling it";
  EXPECT_LT(total, 100.0f);

  p.ragdoll->WakeUp();
  for (Rigidbody* b : p.bodies) EXPECT_FALSE(b->isKinematic) << b->gameObject().name();
  p.ragdoll->Sleep();
  for (Rigidbody* b : p.bodies) EXPECT_TRUE(b->isKinematic) << b->gameObject().name();
}

TEST(ChainParentRagdoll, FallsLimpAfterTheChainEndAndStaysOnTheFloorInOnePiece) {
  FallenParent p;
  p.ChainEnd();
  auto* hips = p.parent->GetComponent<engine::Animator>()->FindBone("Hips");
  auto* hipsBody = hips->gameObject().GetComponent<Rigidbody>();
  while (hipsBody->isKinematic && p.t->time().time() < 3.0) p.t.Frames(1);
  ASSERT_FALSE(hipsBody->isKinematic) << "the ragdoll woke up two seconds after the chain end";
  const Vector3 start = hips->position();

  // The first second is the fall. The push throws the lightest bones (a foot, a forearm) at
  // well over ten metres a second, and a raised arm is pulled back inside its cone: for the
  // first steps a bone may dent the floor and a joint may stretch by a few centimetres.
  for (int frame = 0; frame < 60; ++frame) {
    p.t.Frames(1);
    p.Measure();
  }
  EXPECT_GT(p.seen.lowest, -0.1f) << "a bone went through the floor";
  EXPECT_LT(p.seen.widestGap, 0.12f) << "a joint came apart in the fall";
  // Then two seconds on the floor.
  p.seen = {};
  for (int frame = 0; frame < 120; ++frame) {
    p.t.Frames(1);
    p.Measure();
  }
  EXPECT_LT(p.seen.widestGap, 0.02f) << "the bones stay within their joint distances";
  EXPECT_GT(p.seen.lowest, -0.02f) << "a bone sank into the floor";
  // Lying on its side the upper shoulder is some 0.45 high; sitting, the head would be at 0.8.
  EXPECT_LT(p.seen.highest, 0.7f) << "every bone lies near the floor";
  EXPECT_LT(hips->position().y, 0.3f) << "the hips lie on the floor";
  EXPECT_GT(hips->position().z - start.z, 0.1f) << "pushed forward";
  EXPECT_LT(glm::length(hips->position() - start), 2.0f) << "fallen where it stood, not flung away";
  // At rest, not jittering.
  float fastest = 0;
  for (Rigidbody* b : p.bodies) fastest = std::max(fastest, glm::length(b->velocity()));
  EXPECT_LT(fastest, 0.2f);
}

}  // namespace
