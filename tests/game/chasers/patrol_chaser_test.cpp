#include "game/chasers/patrol_handler.hpp"

#include <gtest/gtest.h>

#include "game/chasers/patrol_chaser_movement.hpp"
#include "tests/game/chasers/chaser_room.hpp"

namespace chaser_test {

using engine::Vector3;

// A patrol parent at the origin walking the children of its route object, W0 (3, 0, 0),
// W1 (3, 0, 3), W2 (0, 0, 3) in world space (a moved parent, so local is not world);
// the baby far away at (-9, 0, -9), out of the cone's reach.
class PatrolRoom : public ChaserRoom {
 protected:
  void SetUp() override {
    Load("chaser_patrol");
    t.Frames(2);
  }
  // The waypoint the agent's destination is at, or -1.
  int Heading() {
    const Vector3 d = Agent("Patrol").destination();
    for (int i = 0; i < 3; ++i)
      if (glm::length(d - Pos("W" + std::to_string(i))) < 0.05f) return i;
    return -1;
  }
  // Runs frames, appending each new waypoint headed for to `visits`.
  void Watch(double seconds, std::vector<int>& visits) {
    for (double s = 0; s < seconds; s += 1.0 / 60.0) {
      t.Frames(1);
      const int h = Heading();
      if (h >= 0 && (visits.empty() || visits.back() != h)) visits.push_back(h);
    }
  }
  // Puts the baby on the way from W0 to W1, where the turned patrol's cone sees it.
  void ShowBaby() { MoveBaby(Pos("Patrol") + Vector3(0, 0, 2.5f)); }
};

TEST_F(PatrolRoom, WaitsForTheLevelThenVisitsTheRouteInOrderAndAgain) {
  t.Seconds(0.5);
  EXPECT_EQ(glm::length(Pos("Patrol")), 0.0f) << "patrolling starts with the level-loaded event";
  EXPECT_TRUE(Bool("Patrol", "Walk")) << "on duty it walks";
  EXPECT_FALSE(Bool("Patrol", "Run"));
  Ev("LevelLoaded").Raise();
  std::vector<int> visits;
  Watch(7.5, visits);
  ASSERT_GE(visits.size(), 4u);
  EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + 4), (std::vector<int>{0, 1, 2, 0}));
  EXPECT_FALSE(Get<PatrolHandler>("Patrol").IsStopped());
}

TEST_F(PatrolRoom, AChaseSkipsTheWaypointItWasHeadingForAndRunsThenWalks) {
  Ev("LevelLoaded").Raise();
  manager->StartGame();
  std::vector<int> visits;
  for (int i = 0; i < 600 && Heading() != 1; ++i) t.Frames(1);
  ASSERT_EQ(Heading(), 1);
  t.Frames(8);  // turned towards W1
  ShowBaby();
  t.Seconds(0.3);
  auto& movement = Get<PatrolChaserMovement>("Patrol");
  ASSERT_TRUE(movement.IsDetected()) << "the cone did not see the baby";
  EXPECT_TRUE(Get<PatrolHandler>("Patrol").IsStopped());
  EXPECT_TRUE(Bool("Patrol", "Run"));
  EXPECT_FALSE(Bool("Patrol", "Walk"));
  EXPECT_FLOAT_EQ(Agent("Patrol").speed, 0.0f) << "startled: it stands until the freeze has come";
  EXPECT_LT(glm::length(Agent("Patrol").destination() - baby->transform().position()), 0.3f);
  t.Seconds(WaypointMovement::kStartleSeconds);
  EXPECT_FLOAT_EQ(Agent("Patrol").speed, 4.0f);
  // The baby moves; the chase follows it every frame.
  MoveBaby(baby->transform().position() + Vector3(0.5f, 0, 0.5f));
  t.Frames(2);
  EXPECT_LT(glm::length(Agent("Patrol").destination() - baby->transform().position()), 0.3f);

  // Hidden (as under the disguise): the cone loses it and it cannot be caught.
  baby->set_layer(7);
  baby->set_tag("Untagged");
  t.Seconds(0.3);
  EXPECT_FALSE(movement.IsDetected());
  EXPECT_FALSE(Get<PatrolHandler>("Patrol").IsStopped());
  EXPECT_TRUE(Bool("Patrol", "Walk"));
  EXPECT_FALSE(Bool("Patrol", "Run"));
  ASSERT_FALSE(manager->IsGameEnded());
  Watch(6.0, visits);
  ASSERT_GE(visits.size(), 2u);
  EXPECT_EQ(visits[0], 2) << "the waypoint it was heading for (1) is skipped";
  EXPECT_EQ(visits[1], 0);
}

TEST_F(PatrolRoom, AtTheFinishItStopsFacesYaw180AndItsConeGoesDark) {
  Ev("LevelLoaded").Raise();
  t.Seconds(1.0);
  Ev("ReachedFinish").Raise();
  EXPECT_NEAR(Yaw("Patrol"), 180.0f, 0.01f);
  EXPECT_EQ(State("Patrol"), "Disbelief");
  EXPECT_FALSE(Agent("Patrol").enabled());
  EXPECT_FALSE(Obj("Patrol").transform().Find("Eye")->gameObject().activeSelf());
  const Vector3 at = Pos("Patrol");
  t.Seconds(1.0);
  EXPECT_EQ(Pos("Patrol"), at);
}

}  // namespace chaser_test
