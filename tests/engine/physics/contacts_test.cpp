/*
 * Moves bodies through triggers and drops balls on static boxes, then checks which enter, stay and
 * exit reports arrive, how often and with what data. A recorder component counts the hooks on
 * whichever object it is added to, while some tests subscribe to the streams instead. Contacts are
 * found during physics steps, so a change to a transform, layer or enabled state shows in the
 * counts only after frames have run.
 */
#include <gtest/gtest.h>

#include "engine/physics/contact_streams.hpp"
#include "engine/physics/physics.hpp"
#include "tests/engine/physics/physics_helpers.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

using testing::MakeBall;
using testing::MakeBox;
using testing::MakeSphere;

// Counts the contact hooks its object receives.
class ContactRecorder : public Component {
 public:
  int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
  int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
  // Names from trigger and collision enters share this list in order of arrival; stays and exits
  // add nothing.
  std::vector<std::string> others;
  Collision lastCollision;
  void OnTriggerEnter(Collider& o) override {
    ++triggerEnter;
    others.push_back(o.name());
  }
  void OnTriggerStay(Collider&) override { ++triggerStay; }
  void OnTriggerExit(Collider&) override { ++triggerExit; }
  void OnCollisionEnter(const Collision& c) override {
    ++collisionEnter;
    // Each enter overwrites the record, so it describes the latest first touch and is not changed
    // by later stays.
    lastCollision = c;
    others.push_back(c.collider->name());
  }
  void OnCollisionStay(const Collision&) override { ++collisionStay; }
  void OnCollisionExit(const Collision&) override { ++collisionExit; }
};

// A kinematic body whose sphere sits on a child object, walked through a static trigger.
class PhysicsTriggers : public ::testing::Test {
 protected:
  void SetUp() override {
    zone = MakeBox("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    // Recorders go on the trigger, the body's object and the child holding the sphere, because one
    // contact is expected to reach all three.
    zoneLog = zone->gameObject().AddComponent<ContactRecorder>();
    mover = GameObject::Create("mover");
    mover->transform().set_position({0, 0, -4});
    body = mover->AddComponent<Rigidbody>();
    // Kinematic, so gravity leaves it alone and its position comes from the transform moves in
    // Walk.
    body->isKinematic = true;
    moverLog = mover->AddComponent<ContactRecorder>();
    SphereCollider* s = MakeSphere("moverShape", {0, 0, -4}, 0.5f);
    s->transform().SetParent(&mover->transform());
    shapeLog = s->gameObject().AddComponent<ContactRecorder>();
  }
  // Moves the body 0.1 per frame from z = -4 to z = 4.
  void Walk(int frames = 80) {
    for (int i = 0; i < frames; ++i) {
      mover->transform().Translate({0, 0, 0.1f}, Space::World);
      t.Frames(1);
    }
  }
  TestEngine t;
  BoxCollider* zone = nullptr;
  GameObject* mover = nullptr;
  Rigidbody* body = nullptr;
  ContactRecorder *zoneLog = nullptr, *moverLog = nullptr, *shapeLog = nullptr;
};

TEST_F(PhysicsTriggers, EnterAndExitAreReportedOnceToTriggerColliderAndBody) {
  Walk();
  for (ContactRecorder* r : {zoneLog, moverLog, shapeLog}) {
    EXPECT_EQ(r->triggerEnter, 1) << r->name();
    EXPECT_EQ(r->triggerExit, 1) << r->name();
    // The sphere of radius 0.5 overlaps the zone from z = -1.5 to 1.5, about 30 frames at 0.1
    // each, so more than 10 stays leaves a wide margin.
    EXPECT_GT(r->triggerStay, 10) << r->name();
    EXPECT_EQ(r->collisionEnter, 0) << r->name();
  }
  EXPECT_EQ(zoneLog->others, std::vector<std::string>{"moverShape"});
  // The mover has no collider of its own; it hears of the zone through its child's sphere.
  EXPECT_EQ(moverLog->others, std::vector<std::string>{"zone"});
}

TEST_F(PhysicsTriggers, DisabledTriggerIsSilentAndLeavingWhileInsideReportsNoExit) {
  zone->set_enabled(false);
  Walk(40);  // now at z = 0, inside
  EXPECT_EQ(zoneLog->triggerEnter, 0);
  EXPECT_EQ(moverLog->triggerEnter, 0);
  // Switching the trigger on around a body already inside counts as an enter, though nothing
  // crosses its border.
  zone->set_enabled(true);
  t.Frames(2);
  EXPECT_EQ(zoneLog->triggerEnter, 1);
  // Deactivating the mover ends the overlap without an exit, so code that pairs enters with exits
  // must handle this case itself.
  mover->SetActive(false);
  t.Frames(5);
  EXPECT_EQ(zoneLog->triggerExit, 0);
  EXPECT_EQ(moverLog->triggerExit, 0);
}

TEST_F(PhysicsTriggers, StreamReportsEachEnterOnce) {
  std::vector<Collider*> entered;
  OnTriggerEnterAsObservable(zone->gameObject()).Subscribe([&](Collider* c) { entered.push_back(c); });
  Walk();
  // The first walk ended at z = 4, outside the zone. Setting the position jumps back over it
  // without touching it, so the total is one enter per walk, two and not three.
  mover->transform().set_position({0, 0, -4});
  t.Frames(1);
  Walk();
  ASSERT_EQ(entered.size(), 2u);
  EXPECT_EQ(entered[0]->name(), "moverShape");
}

TEST_F(PhysicsTriggers, NoStepsAndNoContactsWhileTimeStands) {
  t->time().SetTimeScale(0);
  // The transform still moves while time stands, and after 40 frames the mover is at z = 0 inside
  // the zone. The enter comes only once steps run again.
  Walk(40);
  EXPECT_EQ(zoneLog->triggerEnter, 0);
  t->time().SetTimeScale(1);
  t.Frames(2);
  EXPECT_EQ(zoneLog->triggerEnter, 1);
}

TEST_F(PhysicsTriggers, StaticCollidersDoNotTriggerEachOther) {
  // Neither box has a rigidbody, and the mover waits out of reach at z = -4, so any enter counted
  // here would come from the static pair.
  MakeBox("staticInside", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  t.Frames(5);
  EXPECT_EQ(zoneLog->triggerEnter, 0);
}

// Balls dropped onto a floor tagged "Ground" and onto an untagged crate.
class PhysicsCollisions : public ::testing::Test {
 protected:
  void SetUp() override {
    // The floor's top is at 0 and the crate's at 1, so balls of radius 0.5 come to rest at 0.5 and
    // 1.5.
    floor = MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    floor->gameObject().set_tag("Ground");
    crate = MakeBox("crate", {5, 0.5f, 0}, {1, 1, 1});
    onFloor = MakeBall("onFloor", {0, 3, 0});
    onCrate = MakeBall("onCrate", {5, 3, 0});
  }
  TestEngine t;
  BoxCollider *floor = nullptr, *crate = nullptr;
  Rigidbody *onFloor = nullptr, *onCrate = nullptr;
};

TEST_F(PhysicsCollisions, CollisionBeginStreamFilteredByTag) {
  int groundHits = 0;
  // Both balls feed one counter, but the filter looks at the object that was hit: the crate has no
  // tag, so only the landing on the floor counts.
  for (Rigidbody* ball : {onFloor, onCrate})
    OnCollisionEnterAsObservable(ball->gameObject())
        .where([](const Collision& c) { return c.gameObject().CompareTag("Ground"); })
        .Subscribe([&](const Collision&) { ++groundHits; });
  t.Seconds(2);
  EXPECT_EQ(groundHits, 1);
  EXPECT_NEAR(onFloor->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(onCrate->transform().position().y, 1.5f, 0.05f);
}

TEST_F(PhysicsCollisions, RecordNamesTheOtherColliderWhereAndHowFast) {
  // Both recorders are added before the first frame, so neither misses the landing.
  auto* log = onFloor->gameObject().AddComponent<ContactRecorder>();
  auto* floorLog = floor->gameObject().AddComponent<ContactRecorder>();
  t.Seconds(2);
  EXPECT_EQ(log->collisionEnter, 1);
  EXPECT_EQ(floorLog->collisionEnter, 1);
  EXPECT_GT(log->collisionStay, 10);
  const Collision& c = log->lastCollision;
  EXPECT_EQ(c.collider, floor);
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_GT(c.contactCount(), 0);
  EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.05f);
  EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f);  // from the floor towards the ball
  // Fallen 2.5 units: about sqrt(2 g h) = 7 units per second, the floor coming up at it.
  EXPECT_NEAR(c.relativeVelocity.y, 7.0f, 0.4f);
  EXPECT_EQ(floorLog->lastCollision.collider->name(), "onFloor");
  // The floor's record of the same impact has the opposite sign: seen from there, the ball comes
  // down at about -7.
  EXPECT_LT(floorLog->lastCollision.relativeVelocity.y, -6.5f);
}

TEST_F(PhysicsCollisions, IgnoredLayersPassThroughEachOther) {
  floor->gameObject().set_layer(10);
  onFloor->gameObject().set_layer(9);
  // The rule covers only the pair 9 and 10. The crate and its ball keep their default layer and
  // still collide, which the last check confirms.
  Physics::IgnoreLayerCollision(9, 10);
  auto* log = onFloor->gameObject().AddComponent<ContactRecorder>();
  t.Seconds(1.5);
  EXPECT_EQ(log->collisionEnter, 0);
  EXPECT_LT(onFloor->transform().position().y, -2.0f);
  EXPECT_NEAR(onCrate->transform().position().y, 1.5f, 0.05f);
}

TEST_F(PhysicsCollisions, SwitchingTheMatrixWhileTouchingTakesEffect) {
  floor->gameObject().set_layer(10);
  onFloor->gameObject().set_layer(9);
  t.Seconds(1.5);
  ASSERT_NEAR(onFloor->transform().position().y, 0.5f, 0.05f);
  Physics::IgnoreLayerCollision(9, 10);
  // A ball at rest may have fallen asleep, and a sleeping body would stay where it is; waking it
  // makes the next steps look at the contact under the new rule.
  onFloor->WakeUp();
  t.Seconds(1);
  EXPECT_LT(onFloor->transform().position().y, -1.0f);
}

TEST_F(PhysicsCollisions, DeactivatedObjectLeavesTheSimulation) {
  auto* log = floor->gameObject().AddComponent<ContactRecorder>();
  // With the crate gone its ball falls on to the floor, which is why the floor counts two enters.
  crate->gameObject().SetActive(false);
  t.Seconds(1.5);
  EXPECT_EQ(log->collisionEnter, 2);  // both balls now land on the floor
  onFloor->gameObject().SetActive(false);
  t.Seconds(0.5);
  EXPECT_EQ(log->collisionExit, 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Here the ignore rule is in place from the start and the object's layer changes, the reverse of
// switching the matrix under a resting ball.
TEST(PhysicsLayerChange, AnObjectMovedToAnIgnoredLayerStopsColliding) {
  TestEngine t;
  BoxCollider* floor = testing::MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody* ball = testing::MakeBall("ball", {0, 0.5f, 0});
  Physics::IgnoreLayerCollision(0, 10);
  t.Seconds(1);
  // The ball must be resting on the floor first, otherwise the later fall would not show that an
  // existing contact was dropped.
  ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
  // The static floor moves to a layer the ball ignores while the ball rests on it.
  ball->WakeUp();
  floor->gameObject().set_layer(10);
  t.Seconds(1);
  EXPECT_LT(ball->transform().position().y, -1.0f);
}

}  // namespace
}  // namespace engine
