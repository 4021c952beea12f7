#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

// Pitch of a bone about its local X axis, degrees in (-180, 180].
float Pitch(const Transform& t) {
  const Vector3 e = t.localEulerAngles();
  return e.x > 180 ? e.x - 360 : e.x;
}

// The fixture rig: Hips > (Spine, Leg), driven by anim_controller (Idle, Walk, Run at
// speed 2, one-shot Angry and Catch, Pose3 from any state on pose == 3).
class AnimatorRig : public ::testing::Test {
 protected:
  AnimatorRig() {
    root = Instantiate(*t->assets().Load<Prefab>("anim_rig"));
    animator = root->GetComponent<Animator>();
    leg = animator->FindBone("Leg");
    spine = animator->FindBone("Spine");
    hips = animator->FindBone("Hips");
  }
  void Frames(int n) { t.Frames(n); }

  TestEngine t;
  GameObject* root = nullptr;
  Animator* animator = nullptr;
  Transform* leg = nullptr;
  Transform* spine = nullptr;
  Transform* hips = nullptr;
};

TEST_F(AnimatorRig, TwoBoolsSelectIdleWalkAndRun) {
  struct Case {
    bool walk, run;
    const char* state;
  };
  const Case cases[] = {{false, false, "Idle"}, {true, false, "Walk"}, {true, true, "Run"}, {false, true, "Run"}};
  for (const Case& c : cases) {
    // From every starting state, the pair of bools decides where the animator ends up.
    for (const Case& from : cases) {
      animator->SetBool("Walk", from.walk);
      animator->SetBool("Run", from.run);
      Frames(30);
      ASSERT_EQ(animator->currentState(), from.state);
      animator->SetBool("Walk", c.walk);
      animator->SetBool("Run", c.run);
      Frames(30);
      EXPECT_EQ(animator->currentState(), c.state) << "walk " << c.walk << " run " << c.run << " from " << from.state;
      EXPECT_FALSE(animator->inTransition());
    }
  }
  EXPECT_TRUE(animator->GetBool("Run") == cases[3].run);
}

TEST_F(AnimatorRig, WalkCycleMovesTheBonesAndCrossFadesIn) {
  Frames(2);
  EXPECT_NEAR(Pitch(*leg), 0, 1e-3);
  animator->SetBool("Walk", true);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Walk");
  EXPECT_TRUE(animator->inTransition());
  Frames(5);  // 0.1 s of a 0.2 s fade from idle (0) towards the walk (8 degrees at 0.1 s)
  EXPECT_GT(Pitch(*leg), 1.0f);
  EXPECT_LT(Pitch(*leg), 8.0f);
  t.Seconds(0.4);  // walk at 0.5 s: the leg's key of 40 degrees and the hips raised
  EXPECT_FALSE(animator->inTransition());
  EXPECT_NEAR(Pitch(*leg), 40, 1.5);
  EXPECT_NEAR(hips->localPosition().y, 1.2f, 0.01f);
  t.Seconds(0.5);  // the loop wraps back to the start
  EXPECT_NEAR(Pitch(*leg), 0, 1.5);
  EXPECT_NEAR(animator->normalizedTime(), 1.0f, 0.05f);
}

TEST_F(AnimatorRig, PlayJumpsWithoutBlending) {
  animator->SetBool("Walk", true);
  Frames(3);
  ASSERT_TRUE(animator->inTransition());
  animator->Play("Catch");
  EXPECT_EQ(animator->currentState(), "Catch");
  EXPECT_FALSE(animator->inTransition());
  Frames(1);
  // Catch at 1/60 s turns the spine to 3 degrees of yaw with nothing of the walk left.
  EXPECT_NEAR(spine->localEulerAngles().y, 3.0f, 0.05f);
  EXPECT_NEAR(Pitch(*leg), 0, 1e-3);  // not in Catch: the leg is at rest
  EXPECT_NEAR(hips->localPosition().y, 1.0f, 1e-4);
  // Playing the state that is playing keeps its time.
  t.Seconds(0.2);
  const float before = animator->normalizedTime();
  animator->Play("Catch");
  Frames(1);
  EXPECT_GT(animator->normalizedTime(), before);
  animator->Play("Catch", 0);
  EXPECT_EQ(animator->normalizedTime(), 0);
}

TEST_F(AnimatorRig, SwitchedOffLeavesBonesWhereATweenPutThem) {
  animator->Play("Angry");
  Frames(10);
  animator->set_enabled(false);
  const Quaternion turned = math::Euler(0, 0, 45);
  spine->set_localRotation(turned);  // what a tween does while the animator is off
  const float timeOff = animator->normalizedTime();
  Frames(60);
  EXPECT_LT(math::Angle(spine->localRotation(), turned), 1e-3f);
  EXPECT_EQ(animator->normalizedTime(), timeOff);
  // Parameters set while off take effect when it resumes, from where it stopped.
  animator->SetBool("Run", true);
  animator->set_enabled(true);
  Frames(1);
  EXPECT_NEAR(Pitch(*spine), 30.0f * (timeOff + 1.0f / 30.0f), 0.2f);
  Frames(20);
  EXPECT_EQ(animator->currentState(), "Run");
}

TEST_F(AnimatorRig, OneShotStatesEndWhereTheirTransitionsSay) {
  struct Case {
    const char* play;
    bool walk, run;
    const char* after;
  };
  const Case cases[] = {
      {"Angry", false, true, "Run"},
      {"Angry", true, false, "Walk"},
      {"Angry", false, false, "Idle"},
      {"Catch", false, true, "Catch"},  // no way out: holds its last pose
  };
  for (const Case& c : cases) {
    animator->SetBool("Walk", c.walk);
    animator->SetBool("Run", c.run);
    Frames(30);
    animator->Play(c.play);
    t.Seconds(0.4);
    EXPECT_EQ(animator->currentState(), c.play) << "leaves before its clip ends";
    t.Seconds(0.2);
    EXPECT_EQ(animator->currentState(), c.after) << c.play << " walk " << c.walk << " run " << c.run;
  }
  t.Seconds(2);
  EXPECT_NEAR(spine->localEulerAngles().y, 90, 0.01f);
}

TEST_F(AnimatorRig, ClipsStandStillAtTimeScaleZero) {
  animator->SetBool("Walk", true);
  t.Seconds(0.3);
  const float leg0 = Pitch(*leg);
  const float hips0 = hips->localPosition().y;
  const std::uint64_t version = leg->version();
  t->time().SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(Pitch(*leg), leg0);
  EXPECT_EQ(hips->localPosition().y, hips0);
  EXPECT_EQ(leg->version(), version);  // not even rewritten
  // A parameter change while frozen starts the fade but shows none of it.
  animator->SetBool("Run", true);
  Frames(10);
  EXPECT_EQ(animator->currentState(), "Run");
  EXPECT_NEAR(Pitch(*leg), leg0, 1e-3);
  t->time().SetTimeScale(1);
  t.Seconds(0.5);
  EXPECT_NEAR(Pitch(*leg), -60, 0.01f);
}

TEST_F(AnimatorRig, IntegerParameterFromAnyStateEntersOnce) {
  animator->SetInteger("pose", 3);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "Pose3");
  EXPECT_EQ(animator->GetInteger("pose"), 3);
  Frames(15);
  // Still the same entry: its time grew instead of restarting every frame.
  EXPECT_NEAR(animator->normalizedTime(), 15.0f / 60.0f / 0.5f, 1e-3);
}

TEST_F(AnimatorRig, UnknownNamesAndMissingBonesAreReported) {
  Frames(1);
  EXPECT_TRUE(t.log().Contains("\"Tail\", which is not under the object", LogLevel::Warning));
  animator->SetBool("Jump", true);
  EXPECT_TRUE(t.log().Contains("SetBool(\"Jump\")", LogLevel::Warning));
  animator->SetInteger("Walk", 1);  // a bool, not an integer
  EXPECT_TRUE(t.log().Contains("no integer parameter", LogLevel::Warning));
  animator->Play("Dance");
  EXPECT_TRUE(t.log().Contains("no state of that name", LogLevel::Warning));
  EXPECT_EQ(animator->currentState(), "Idle");
}

}  // namespace
}  // namespace engine
