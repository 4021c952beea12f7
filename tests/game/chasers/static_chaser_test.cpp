/*
 * Checks a chaser that guards one post: it looks around there, chases what its cone sees, then
 * walks back, unless the finish was reached. The look-around and the walk home run with the agent
 * switched off, while a chase switches it on and stops the post's tween. The chase tests let the
 * post settle for 0.6 s and start the game before showing the baby, then hide it to end the chase.
 */
#include "game/chasers/static_waypoint.hpp"

#include <gtest/gtest.h>

#include "game/chasers/static_chaser_movement.hpp"
#include "tests/game/chasers/chaser_room.hpp"

namespace chaser_test {

using engine::Vector3;

// Gives the shorter way between two yaws, from 0 to 180, so that a comparison across the 360 wrap
// does not fail. `fmod` leaves a value between -360 and 360, so one correction by a full turn is
// enough: 350 against 10 gives 340, then -20, then 20.
float AngleDiff(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return std::abs(d);
}

// A static parent at its post (2, 0, 2) facing yaw 30; the rotate speed is 90 degrees a
// second, the walk speed 2.
class StaticRoom : public ChaserRoom {
 protected:
  void SetUp() override { Load("chaser_static"); }
  StaticWaypoint& Post() { return Get<StaticWaypoint>("Static"); }
  // Places the baby along the current facing, so it lands in front of the chaser however far the
  // look-around has turned it.
  void ShowBaby() {
    const engine::Transform& p = Obj("Static").transform();
    MoveBaby(p.position() + p.forward() * 3.0f);
  }
  // Out of every cone's sight and out of reach, as under the disguise.
  void Hide() {
    baby->set_layer(7);
    baby->set_tag("Untagged");
  }
};

struct LookCase {
  bool around;
  float yaws[4];  // at the post after 0.55 s, then after each further second
};

class StaticLookAround : public StaticRoom, public ::testing::WithParamInterface<LookCase> {};

TEST_P(StaticLookAround, AgentOffAtEnableTurnsToFirstFacingAndLooksAround) {
  const LookCase c = GetParam();
  // The mode and the listener are set before the test runs a frame, so the arrival within the next
  // 0.55 s is counted.
  Post().rotateAround = c.around;
  int reached = 0;
  Post().onReachedWaypoint.AddListener([&] { ++reached; });
  t.Frames(1);
  EXPECT_FALSE(Agent("Static").enabled()) << "switched off at enable";
  t.Seconds(0.55);
  EXPECT_EQ(reached, 1);
  EXPECT_LT(glm::length(Pos("Static") - Vector3(2, 0, 2)), 1e-4f);
  EXPECT_TRUE(Bool("Static", "Walk")) << "walking parameters at the post";
  EXPECT_FALSE(Bool("Static", "Run"));
  for (int i = 0; i < 4; ++i) {
    if (i > 0) t.Seconds(1.0);
    // At 90 degrees a second a frame of 1/60 s turns 1.5 degrees, so 6 degrees allow for about
    // four frames of timing drift.
    EXPECT_LT(AngleDiff(Yaw("Static"), c.yaws[i]), 6.0f) << "step " << i << ": yaw " << Yaw("Static");
    EXPECT_LT(glm::length(Pos("Static") - Vector3(2, 0, 2)), 1e-4f) << "turns on the spot";
  }
}

// One second at 90 degrees a second is one quarter turn between samples. Back and forth returns
// from 120 to 30, while turning around goes on to 210 and 300.
INSTANTIATE_TEST_SUITE_P(Chasers, StaticLookAround,
                         ::testing::Values(LookCase{false, {30, 120, 30, 120}}, LookCase{true, {30, 120, 210, 300}}),
                         [](const ::testing::TestParamInfo<LookCase>& param) {
                           return std::string(param.param.around ? "RotateAround" : "BackAndForth");
                         });

TEST_F(StaticRoom, WithoutRotateItStandsAtItsFirstFacing) {
  Post().rotate = false;
  int reached = 0;
  Post().onReachedWaypoint.AddListener([&] { ++reached; });
  t.Seconds(2.0);
  // The arrival is announced once even when no look-around follows it.
  EXPECT_EQ(reached, 1);
  EXPECT_LT(AngleDiff(Yaw("Static"), 30), 0.1f);
  EXPECT_FALSE(Post().IsTweening());
}

TEST_F(StaticRoom, ChasesWhatItSeesThenReturnsStraightAtWalkSpeedAndLooksAroundAgain) {
  t.Seconds(0.6);
  manager->StartGame();
  ShowBaby();
  t.Seconds(0.2);
  auto& movement = Get<StaticChaserMovement>("Static");
  ASSERT_TRUE(movement.IsDetected());
  EXPECT_TRUE(Agent("Static").enabled());
  EXPECT_FALSE(Post().IsTweening()) << "the chase stops the look-around";
  EXPECT_TRUE(Bool("Static", "Run"));
  t.Seconds(0.5);
  Hide();
  t.Seconds(0.15);
  ASSERT_FALSE(movement.IsDetected());
  EXPECT_FALSE(Agent("Static").enabled());
  EXPECT_TRUE(Bool("Static", "Walk"));
  const Vector3 from = Pos("Static");
  const Vector3 post(2, 0, 2);
  const float away = glm::length(from - post);
  // The walk is measured over 0.5 units below; from a nearer start it would reach the post early
  // and the speed check would fail.
  ASSERT_GT(away, 0.5f) << "the chase did not move the chaser";
  t.Seconds(0.25);
  const Vector3 mid = Pos("Static");
  EXPECT_NEAR(glm::length(from - mid), 2.0f * 0.25f, 0.1f) << "walk speed";
  const Vector3 line = glm::normalize(post - from);
  // The cross product with a unit vector has the length of the sideways offset from the line, so
  // this bounds the drift whatever distance was covered.
  EXPECT_LT(glm::length(glm::cross(mid - from, line)), 0.02f) << "a straight line to the post";
  // Allows the time for the whole way at speed 2 plus 0.6 s, although 0.25 s of it is already
  // walked. From 1 unit away that is 1.1 s.
  t.Seconds(away / 2.0f + 0.6f);
  EXPECT_LT(glm::length(Pos("Static") - post), 0.01f);
  t.Seconds(0.6);
  EXPECT_TRUE(Post().IsTweening()) << "looking around again";
}

TEST_F(StaticRoom, AfterTheFinishItNoLongerReturns) {
  t.Seconds(0.6);
  manager->StartGame();
  ShowBaby();
  t.Seconds(0.2);
  ASSERT_TRUE(Get<StaticChaserMovement>("Static").IsDetected());
  Ev("ReachedFinish").Raise();
  EXPECT_NEAR(Yaw("Static"), 180.0f, 0.01f);
  EXPECT_EQ(State("Static"), "Disbelief");
  const Vector3 at = Pos("Static");
  // Losing the baby would normally start the walk home, so hiding it here shows that the finish
  // has ended that behaviour.
  Hide();
  t.Seconds(2.0);
  EXPECT_TRUE(Get<StaticChaserMovement>("Static").IsGameEnded());
  EXPECT_EQ(Pos("Static"), at);
  EXPECT_NEAR(Yaw("Static"), 180.0f, 0.01f);
  EXPECT_FALSE(Agent("Static").enabled());
  EXPECT_FALSE(Post().enabled());
}

}  // namespace chaser_test
