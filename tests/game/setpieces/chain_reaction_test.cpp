// A chain-reaction level's set pieces through real frames: the named object shows its water
// at the chain start and lands in the first parent's hand at the chain end; the parent plays
// its chain-end state and two seconds later falls as a ragdoll, pushed.
#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/setpieces/chain_reaction_object.hpp"
#include "game/setpieces/other_baby.hpp"
#include "game/setpieces/parent.hpp"
#include "game/setpieces/ragdoll_controller.hpp"
#include "tests/game/setpieces/setpiece_scene.hpp"

namespace {

using engine::Animator;
using engine::Collider;
using engine::Rigidbody;
using engine::Vector3;
using setpiece_test::SetpieceScene;

struct ChainRoom : SetpieceScene {
  ChainRoom() : SetpieceScene("setpiece_chain") { t.Frames(1); }
  void ChainStart() { Asset<Relayworks::GameEvent>("setpiece_ChainStart")->Raise(); }
  void ChainEnd() {
    Asset<Relayworks::GameEvent>("setpiece_ChainEnded")->Raise();
    endedAt = Now();
  }
  // Animated: base collider and animation on, bone colliders off, bones kinematic.
  void ExpectAnimated(const std::string& who) {
    auto* ragdoll = Get<RagdollController>(who);
    EXPECT_TRUE(ragdoll->baseCollider->enabled()) << who;
    EXPECT_TRUE(Get<Animator>(who)->enabled()) << who;
    for (auto& c : ragdoll->colliders) EXPECT_FALSE(c->enabled()) << who;
    for (auto& b : ragdoll->rigidbodies) EXPECT_TRUE(b->isKinematic) << who;
  }
  double endedAt = 0;
};

TEST(ChainReaction, StartShowsTheWaterOfTheSwitchedOnObjectOnly) {
  ChainRoom room;
  room.ChainStart();
  EXPECT_TRUE(room.Find("DuckWater")->activeSelf());
  EXPECT_FALSE(room.Find("GooseWater")->activeSelf()) << "an object the level did not name reacts to nothing";
}

TEST(ChainReaction, EndPutsTheObjectInTheFirstParentsHand) {
  ChainRoom room;
  EXPECT_EQ(room.Get<Parent>("Mother")->Hand(), &room.Find("MotherHand")->transform());
  room.ChainStart();
  room.ChainEnd();
  engine::Transform& duck = room.Find("Duck")->transform();
  EXPECT_EQ(duck.parent(), &room.Find("MotherHand")->transform()) << "the first parent found, of two";
  EXPECT_EQ(room.Get<ChainReactionObject>("Duck")->parent.get(), room.Get<Parent>("Mother"));
  EXPECT_NEAR(glm::length(duck.localPosition()), 0.0f, 1e-6f);
  EXPECT_NEAR(glm::length(duck.position() - Vector3(0.4f, 1.2f, 0.3f)), 0.0f, 1e-5f);
  EXPECT_EQ(room.Find("Goose")->transform().parent(), nullptr);
  // Carried with the hand from now on.
  room.Find("MotherHand")->transform().set_position(Vector3(3, 2, 1));
  EXPECT_NEAR(glm::length(duck.position() - Vector3(3, 2, 1)), 0.0f, 1e-5f);
}

TEST(ChainReaction, ParentPlaysChainEndAndFallsTwoSecondsLaterWithThePush) {
  ChainRoom room;
  room.ExpectAnimated("Mother");
  room.ChainEnd();
  room.t.Frames(1);
  EXPECT_TRUE(room.Get<Animator>("Mother")->IsInState("ChainEnd"));
  EXPECT_TRUE(room.Get<Animator>("Father")->IsInState("ChainEnd"));
  room.t.Seconds(1.9);
  room.ExpectAnimated("Mother");
  // Up to and through the first step after the 2-second timer.
  auto* hips = room.Get<Rigidbody>("MotherHips");
  auto* arm = room.Get<Rigidbody>("MotherArm");
  while (hips->isKinematic && room.Now() - room.endedAt < 2.2) room.t.Frames(1);
  EXPECT_NEAR(room.Now() - room.endedAt, 2.0, 1.0 / 60 + 1e-6);
  auto* ragdoll = room.Get<RagdollController>("Mother");
  EXPECT_FALSE(ragdoll->baseCollider->enabled());
  EXPECT_FALSE(room.Get<Animator>("Mother")->enabled());
  for (auto& c : ragdoll->colliders) EXPECT_TRUE(c->enabled());
  room.OneFixedStep();
  // One step of (0, -1500, 750) on each bone, whatever its mass: dv.z = 750 dt / m.
  EXPECT_NEAR(hips->velocity().z, 750.0f * 0.02f / 10.0f, 1e-3f);
  EXPECT_NEAR(arm->velocity().z, 750.0f * 0.02f / 5.0f, 1e-3f);
  EXPECT_LT(arm->velocity().y, hips->velocity().y) << "the lighter bone is thrown down faster";
  room.ExpectAnimated("Father");  // its ragdoll is not active
}

TEST(ChainReaction, SleepRightAfterWakeUpFreezesTheBonesWhereTheyAre) {
  ChainRoom room;
  auto* ragdoll = room.Get<RagdollController>("Mother");
  auto* hips = room.Get<Rigidbody>("MotherHips");
  ragdoll->WakeUp();
  room.t.Frames(6);
  const Vector3 fallenTo = hips->transform().position();
  EXPECT_GT(glm::length(fallenTo - Vector3(0, 1, 0)), 1e-3f);
  ragdoll->Sleep();
  room.ExpectAnimated("Mother");
  room.t.Frames(6);
  EXPECT_NEAR(glm::length(hips->transform().position() - fallenTo), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(hips->velocity()), 0.0f, 1e-6f);
}

TEST(ChainReaction, ParentWhoseRagdollWasSwitchedOffBeforeTheTimerStaysAnimated) {
  ChainRoom room;
  room.ChainEnd();
  room.t.Seconds(1.0);
  room.Get<Parent>("Mother")->isRagdollActive = false;
  room.t.Seconds(1.5);
  room.ExpectAnimated("Mother");
}

TEST(OtherBaby, PlaysItsSecondStateOnRequest) {
  ChainRoom room;
  auto* baby = room.Find("Mother")->AddComponent<OtherBaby>();
  ASSERT_TRUE(baby->animator);
  baby->PlaySecondAnimation();
  EXPECT_TRUE(room.Get<Animator>("Mother")->IsInState("Second"));
}

}  // namespace
