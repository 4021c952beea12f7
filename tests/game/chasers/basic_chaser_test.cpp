/*
 * Follows the basic chaser through an attempt: idle, the theft, one second of staring, the run,
 * and then a catch, a fall over a table or the finish. Tests raise the scene's event assets and
 * read the results from the animator, the agent and the game manager. Much depends on time: the
 * chaser neither moves nor catches in the first second after Steal, and a fall lasts about four
 * seconds. Objects are moved by setting their position, followed by a few frames so that physics
 * notices the overlap.
 */
#include "game/chasers/basic_chaser.hpp"

#include <gtest/gtest.h>

#include "engine/physics/character_motor.hpp"
#include "engine/physics/collider.hpp"
#include "game/setpieces/crawlable_object.hpp"
#include "engine/nav/nav_obstacle.hpp"
#include "tests/game/chasers/chaser_room.hpp"

namespace chaser_test {

using engine::Vector3;

// Two basic parents ("Basic" at (0, 0, 6), "Basic2" at (6, 0, 6)), the baby at the origin
// and a table at (-6, 0, 6).
class BasicChaserRoom : public ChaserRoom {
 protected:
  void SetUp() override {
    Load("chaser_basic");
    t.Frames(2);
  }
  void Steal() { Ev("Steal").Raise(); }
  // Two signs are needed because a dog ends the attempt without ever taking the baby as a child.
  bool Caught() const { return baby->transform().parent() != nullptr || manager->IsGameEnded(); }
  // Runs frames until the attempt is lost or `seconds` have passed; the seconds it took.
  double RunUntilLost(double seconds) {
    // Adds 1/60 s per frame, so it relies on the test engine's frames having that length. A result
    // that reaches the limit can mean that nobody caught the baby.
    double waited = 0;
    while (!manager->IsGameEnded() && waited < seconds) {
      t.Frames(1);
      waited += 1.0 / 60.0;
    }
    return waited;
  }
  Vector3 Far() const { return Vector3(-9, 0, -9); }
};

TEST_F(BasicChaserRoom, StandsIdleUntilTheStealThenTurnsAngryAndRuns) {
  const Vector3 start = Pos("Basic");
  t.Seconds(1.0);
  EXPECT_EQ(Pos("Basic"), start);
  EXPECT_FALSE(Agent("Basic").enabled());
  EXPECT_EQ(State("Basic"), "Idle");
  EXPECT_FALSE(Bool("Basic", "Walk"));
  EXPECT_FALSE(Bool("Basic", "Run"));
  EXPECT_FLOAT_EQ(Agent("Basic").speed, 2.0f) << "walking speed before the theft";

  Steal();
  // No frame has run since the event was raised, so the chaser must react inside Raise itself.
  EXPECT_EQ(State("Basic"), "Angry");
  EXPECT_TRUE(Bool("Basic", "Run"));
  EXPECT_FALSE(Bool("Basic", "Walk"));
  EXPECT_FLOAT_EQ(Agent("Basic").speed, 4.0f) << "running speed after the theft";
  // The first second it only looks at the baby.
  t.Seconds(0.9);
  EXPECT_FALSE(Agent("Basic").enabled());
  EXPECT_NEAR(glm::length(Pos("Basic") - start), 0.0f, 1e-4f);
  EXPECT_NEAR(Yaw("Basic"), 180.0f, 0.5f) << "faces the baby at the origin";
  // Now 1.2 s after the theft, just past the second of staring, so the agent has been switched on.
  t.Seconds(0.3);
  EXPECT_TRUE(Agent("Basic").enabled());
  t.Seconds(0.5);
  // It started 6 units away and has had about 0.7 s at up to 4 units per second, so it must have
  // come at least half a unit closer.
  EXPECT_LT(glm::length(Pos("Basic")), 5.5f) << "runs at the baby";
}

TEST_F(BasicChaserRoom, IgnoresATouchInTheFirstSecondAndCatchesAfterIt) {
  Steal();
  t.Seconds(0.4);
  MoveBaby(CatchSpot("Basic"));
  t.Seconds(0.3);
  EXPECT_FALSE(Caught()) << "touched 0.4 s after the theft";
  MoveBaby(Vector3(0, 0, 0));
  // This ends 1.1 s after the theft. The early touch must not be stored and turned into a catch
  // once the first second is over.
  t.Seconds(0.4);
  EXPECT_FALSE(Caught());
  const double took = RunUntilLost(4.0);
  ASSERT_TRUE(manager->IsGameEnded()) << "the basic chaser never caught the standing baby";
  // Six units at speed 4 take about 1.5 s, so 3 s leaves room for speeding up and turning.
  EXPECT_LT(took, 3.0);
  EXPECT_EQ(baby->transform().parent(), CatchPointOf("Basic"));
}

TEST_F(BasicChaserRoom, CatchRunsInOrderAndHoldsTheBabyAtTheCatchPoint) {
  std::vector<std::string> log;
  // Records the state at the moment of each event, so the log shows which steps of the catch were
  // already done: at Caught the chaser still runs and the baby is free, at GameLost everything has
  // been settled.
  auto snapshot = [&](const std::string& moment) {
    log.push_back(moment + ": state " + State("Basic") + (baby->transform().parent() ? ", held" : ", free") +
                  (Agent("Basic").speed == 0.0f ? ", stopped" : ", moving") + (manager->IsGameEnded() ? ", over" : ""));
  };
  On("Caught", [&] { snapshot("caught"); });
  On("GameLost", [&] { snapshot("lost"); });
  Steal();
  RunUntilLost(4.0);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "caught: state Run, free, moving");
  EXPECT_EQ(log[1], "lost: state Catch, held, stopped, over");
  // Held with zero local placement, and carried along with the catch point.
  EXPECT_EQ(baby->transform().parent(), CatchPointOf("Basic"));
  EXPECT_NEAR(glm::length(baby->transform().localPosition()), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(baby->transform().position() - CatchPointOf("Basic")->position()), 0.0f, 1e-4f);
  // Moves the chaser by hand after the catch to show that the baby follows as a child and was not
  // just placed there once.
  Obj("Basic").transform().set_position(Vector3(1, 0, 1));
  t.Frames(2);
  EXPECT_NEAR(glm::length(baby->transform().position() - CatchPointOf("Basic")->position()), 0.0f, 1e-4f);
  // The end of the attempt: walk and run off, agent off.
  EXPECT_FALSE(Agent("Basic").enabled());
  EXPECT_FALSE(Bool("Basic", "Walk"));
  EXPECT_FALSE(Bool("Basic", "Run"));
}

TEST_F(BasicChaserRoom, DogKnocksTheBabyOverAndNeverHoldsIt) {
  // Both are made dogs, so the outcome does not depend on which one gets to the baby.
  Get<BasicChaser>("Basic").isDog = true;
  Get<BasicChaser>("Basic2").isDog = true;
  int caught = 0;
  On("Caught", [&] { ++caught; });
  Steal();
  RunUntilLost(4.0);
  ASSERT_TRUE(manager->IsGameEnded());
  // One event for the whole attempt, although two chasers were running at the baby.
  EXPECT_EQ(caught, 1);
  EXPECT_EQ(baby->transform().parent(), nullptr);
  EXPECT_EQ(State("Baby"), "FallDown");
  EXPECT_FALSE(Get<engine::CharacterMotor>("Baby").enabled()) << "the baby no longer moves";
  EXPECT_EQ(State("Basic"), "Catch");
}

// Basic2 is put onto the table while its agent is still off (the first second).
TEST_F(BasicChaserRoom, TableTripsOnlyAfterTheStealOnlyOnceAndNotAfterTheEnd) {
  auto& table = Get<CrawlableObject>("Table");
  auto& chaser2 = Get<BasicChaser>("Basic2");
  const Vector3 onTable = Pos("Table");
  const Vector3 home2 = Pos("Basic2");

  Obj("Basic2").transform().set_position(onTable);
  t.Frames(5);
  EXPECT_TRUE(chaser2.CanMove()) << "before the theft a table trips nobody";
  EXPECT_FALSE(table.IsTriggered);
  // Taken off the table again, so that the next placement is a new contact and not one that has
  // lasted since before the theft.
  Obj("Basic2").transform().set_position(home2);
  t.Frames(3);

  Steal();
  t.Frames(1);
  Obj("Basic2").transform().set_position(onTable);
  t.Frames(3);
  EXPECT_FALSE(chaser2.CanMove());
  EXPECT_TRUE(table.IsTriggered);
  EXPECT_TRUE(Get<engine::NavObstacle>("Table").enabled()) << "the table now blocks navigation";
  EXPECT_FALSE(Obj("Basic2").transform().Find("Catch")->gameObject().GetComponent<engine::Collider>()->enabled());
  EXPECT_EQ(State("Basic2"), "Fall");
  EXPECT_FALSE(Agent("Basic2").enabled());
  t.Seconds(1.2);
  EXPECT_FALSE(Agent("Basic2").enabled()) << "the first second's end does not lift a fallen chaser";

  // The other chaser and the same one again: no second trip.
  auto& chaser1 = Get<BasicChaser>("Basic");
  // The table was used up by Basic2, so Basic keeps running although it stands on the same spot.
  Obj("Basic").transform().set_position(onTable);
  t.Frames(3);
  EXPECT_TRUE(chaser1.CanMove());
  EXPECT_EQ(State("Basic"), "Run");
  Obj("Basic").transform().set_position(Vector3(9, 0, 9));

  // About 1.3 s of the fall have passed, counting the six single frames. Another 2.7 s makes 4.0
  // s, just short of 4.1; the 0.3 s after that goes past it.
  t.Seconds(4.1 - 1.2 - 0.2);
  EXPECT_FALSE(chaser2.CanMove()) << "still down before 4.1 s";
  t.Seconds(0.3);
  EXPECT_TRUE(chaser2.CanMove());
  EXPECT_TRUE(Agent("Basic2").enabled());
  EXPECT_TRUE(Obj("Basic2").transform().Find("Catch")->gameObject().GetComponent<engine::Collider>()->enabled());
  // Leaves and comes back, since only a fresh contact could trip the chaser a second time.
  Obj("Basic2").transform().set_position(home2);
  t.Frames(3);
  Obj("Basic2").transform().set_position(onTable);
  t.Frames(3);
  EXPECT_TRUE(chaser2.CanMove()) << "each table trips a chaser only once";
}

TEST_F(BasicChaserRoom, NoTripAfterTheGameHasEnded) {
  Steal();
  t.Frames(1);
  // Ends the attempt directly, with no catch, so the ended game is the only thing that keeps the
  // table from tripping Basic2.
  manager->LoseGame();
  Obj("Basic2").transform().set_position(Pos("Table"));
  t.Frames(5);
  EXPECT_TRUE(Get<BasicChaser>("Basic2").CanMove());
  EXPECT_FALSE(Get<CrawlableObject>("Table").IsTriggered);
}

TEST_F(BasicChaserRoom, BabyPassesThroughAFallenChasersCatchVolume) {
  Steal();
  t.Frames(1);
  Obj("Basic2").transform().set_position(Pos("Table"));
  t.Seconds(1.1);  // past the first second: a standing Basic2 would catch now
  ASSERT_FALSE(Get<BasicChaser>("Basic2").CanMove());
  // Shows that the first second is over for this chaser, so only the fall can be what prevents the
  // catch below.
  ASSERT_TRUE(Get<BasicChaser>("Basic2").ReadyToFollow());
  MoveBaby(CatchSpot("Basic2"));
  t.Seconds(0.3);
  EXPECT_FALSE(Caught());
  // Leaving the volume is tried as well as entering it; at about 1.4 s the chaser is still down.
  MoveBaby(CatchSpot("Basic2") + Vector3(0, 0, -3));
  t.Frames(2);
  EXPECT_FALSE(Caught());
}

TEST_F(BasicChaserRoom, EveryChaserFacesYaw180InDisbeliefAtTheFinish) {
  Steal();
  // By now both are chasing. Basic2 starts at (6, 0, 6), so running at the origin means a yaw near
  // 225, and the 180 below has to come from the finish event.
  t.Seconds(1.5);
  Ev("ReachedFinish").Raise();
  for (const char* name : {"Basic", "Basic2"}) {
    const Vector3 e = Obj(name).transform().eulerAngles();
    EXPECT_NEAR(e.y, 180.0f, 0.01f) << name;
    EXPECT_NEAR(std::abs(e.x) + std::abs(e.z), 0.0f, 0.01f) << name;
    EXPECT_EQ(State(name), "Disbelief") << name;
    EXPECT_FALSE(Agent(name).enabled()) << name;
  }
  const Vector3 at = Pos("Basic");
  t.Seconds(1.0);
  // Compared exactly: with the agent off, not even a small drift is allowed.
  EXPECT_EQ(Pos("Basic"), at) << "no more following after the finish";
  EXPECT_NEAR(Yaw("Basic"), 180.0f, 0.01f);
}

}  // namespace chaser_test
