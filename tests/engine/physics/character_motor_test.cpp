/*
 * Drives a capsule motor through its controller frame by frame and checks where it ends up: on the
 * floor, against walls, through triggers, under a table and into a ball. Each test sets inputs
 * before the frame that uses them, then reads the motor's transform or the contact streams. The
 * fixture builds a fresh engine, floor and motor per test, and expected positions follow from box
 * faces, the capsule radius of 0.5 and the top speed of 5.
 */
#include <gtest/gtest.h>

#include "engine/physics/character_controller.hpp"
#include "engine/physics/contact_streams.hpp"
#include "engine/physics/physics.hpp"
#include "tests/engine/physics/physics_helpers.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

using testing::MakeBox;

// A baby-sized motor on a wide floor, driven by a controller with a top speed of 5.
class PhysicsMotor : public ::testing::Test {
 protected:
  void SetUp() override {
    // The box is 1 high and centred at -0.5, so the floor's surface is y = 0 and a grounded
    // motor's position reads about 0.
    MakeBox("floor", {0, -0.5f, 0}, {60, 1, 60});
    GameObject* go = GameObject::Create("baby");
    go->set_tag("Player");
    motor = go->AddComponent<CharacterMotor>();
    controller = go->AddComponent<CharacterController>();
    controller->MaxStableMoveSpeed = 5;
  }
  // Feeds the same input every frame, as the movement component does.
  void Drive(float forward, float right, double seconds, float fps = 60, Quaternion camera = {0, 0, 0, 0}) {
    // Adding 0.5 rounds to the nearest frame: 0.3 s at 60 fps gives 18 even if the product lands
    // just below it, where plain truncation would drop a frame.
    const int frames = static_cast<int>(seconds * fps + 0.5);
    for (int i = 0; i < frames; ++i) {
      controller->SetInputs({forward, right, camera, false, false, false});
      t->Frame(1.0f / fps);
    }
  }
  Vector3 Position() const { return motor->transform().position(); }
  TestEngine t;
  CharacterMotor* motor = nullptr;
  CharacterController* controller = nullptr;
};

TEST_F(PhysicsMotor, FallsToTheFloorAndStaysOnIt) {
  motor->transform().set_position({0, 1.5f, 0});
  Drive(0, 0, 1.5);
  EXPECT_TRUE(motor->isGrounded());
  EXPECT_NEAR(Position().y, 0.0f, 0.02f);
  Drive(1, 0, 2);
  EXPECT_NEAR(Position().y, 0.0f, 0.02f);
  // Two seconds at the top speed would cover 10 units; the bound of 8 leaves room for speeding up.
  EXPECT_GT(Position().z, 8.0f);
}

TEST_F(PhysicsMotor, WorldAxesWithoutACameraAndTheCameraYawWithOne) {
  Drive(1, 0, 1);
  EXPECT_GT(Position().z, 3.0f);
  EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
  // A second without input lets the forward motion die out, so the sideways leg can be compared
  // with a steady z.
  Drive(0, 0, 1);
  const Vector3 before = Position();
  Drive(0, 1, 1);
  EXPECT_GT(Position().x - before.x, 3.0f);
  EXPECT_NEAR(Position().z, before.z, 0.05f);
  // Facing its movement: now turned towards +X.
  EXPECT_GT(motor->transform().forward().x, 0.95f);
  const Vector3 mid = Position();
  Drive(1, 0, 1, 60, math::Euler(30, 90, 0));  // a camera looking down and to +X
  EXPECT_GT(Position().x - mid.x, 3.0f);
  EXPECT_NEAR(Position().z, mid.z, 0.05f);
}

TEST_F(PhysicsMotor, AcceleratesSmoothlyToNoMoreThanTheTopSpeed) {
  float top = 0, first = 0;
  Vector3 last = Position();
  for (int i = 0; i < 90; ++i) {
    controller->SetInputs({1, 1, {0, 0, 0, 0}, false, false, false});  // longer than 1: limited
    // Each frame lasts one fixed step, so the distance moved divided by that step is the speed.
    t->Frame(Time::kFixedDeltaTime);
    const Vector3 step = Position() - last;
    last = Position();
    const float speed = glm::length(Vector3(step.x, 0, step.z)) / Time::kFixedDeltaTime;
    if (i == 0) first = speed;
    top = std::max(top, speed);
  }
  EXPECT_GT(first, 0.1f);
  EXPECT_LT(first, 2.5f);  // not at full speed on the first step
  EXPECT_LE(top, 5.0f + 1e-3f);
  EXPECT_GT(top, 4.9f);
}

TEST_F(PhysicsMotor, SlidesAlongAWallInsteadOfStopping) {
  MakeBox("wall", {0, 1.5f, 2}, {40, 3, 0.2f});
  Drive(1, 1, 2);
  // The wall's near face is at 2 - 0.1 = 1.9 and the capsule's radius is 0.5, so its centre may
  // reach 1.4, plus 0.02 of tolerance.
  EXPECT_LT(Position().z, 1.9f - 0.5f + 0.02f);
  EXPECT_GT(Position().z, 1.2f);
  EXPECT_GT(Position().x, 3.0f);  // kept moving along it
  EXPECT_NEAR(Position().y, 0.0f, 0.02f);
}

TEST_F(PhysicsMotor, NeverCrossesAThinWallAtRunningSpeed) {
  // At 20 fps and speed 5 the motor covers 0.25 per frame, over ten times the wall's 0.02, so
  // checking end positions alone would miss it.
  for (float fps : {60.0f, 20.0f}) {
    motor->transform().set_position({0, 0, 0});
    BoxCollider* wall = MakeBox("thin", {0, 1.5f, 1.5f}, {10, 3, 0.02f});
    Drive(1, 0, 3, fps);
    EXPECT_LT(Position().z, 1.5f - 0.5f + 0.02f) << fps << " frames per second";
    EXPECT_GT(Position().z, 0.9f) << fps << " frames per second";
    // The wall has to be gone before the next pass puts another in the same place; the frame after
    // it lets the removal take effect.
    Destroy(&wall->gameObject());
    t.Frames(1);
  }
}

TEST_F(PhysicsMotor, EntersATriggerOnceAndTheTriggerSeesTheMotor) {
  // The zone reaches from z = 3 to z = 5, so ending beyond 5 means the motor's centre went all the
  // way through.
  BoxCollider* zone = MakeBox("zone", {0, 1, 4}, {2, 2, 2}, 0, true);
  std::vector<Collider*> zoneSaw, babySaw;
  OnTriggerEnterAsObservable(zone->gameObject()).Subscribe([&](Collider* c) { zoneSaw.push_back(c); });
  OnTriggerEnterAsObservable(motor->gameObject()).Subscribe([&](Collider* c) { babySaw.push_back(c); });
  Drive(1, 0, 2);
  ASSERT_EQ(zoneSaw.size(), 1u);
  EXPECT_EQ(zoneSaw[0], motor);
  EXPECT_TRUE(zoneSaw[0]->CompareTag("Player"));
  ASSERT_EQ(babySaw.size(), 1u);
  EXPECT_EQ(babySaw[0], zone);
  EXPECT_GT(Position().z, 5.0f);  // a trigger does not block
}

TEST_F(PhysicsMotor, StopsAndLeavesTheSimulationWhenSwitchedOff) {
  BoxCollider* zone = MakeBox("zone", {0, 1, 4}, {2, 2, 2}, 0, true);
  int entered = 0;
  OnTriggerEnterAsObservable(zone->gameObject()).Subscribe([&](Collider*) { ++entered; });
  // In 0.3 s the motor covers at most 1.5 units, while touching the zone needs z = 3 - 0.5 = 2.5,
  // so no enter can have happened before the switch-off.
  Drive(1, 0, 0.3);
  motor->set_enabled(false);
  const Vector3 at = Position();
  Drive(1, 0, 2);
  EXPECT_EQ(Position(), at);
  EXPECT_EQ(entered, 0);
  // The probe sits 1 above the feet, where the capsule would be, and its lowest point at 0.9
  // clears the floor, so an empty result means the motor has left the queries too.
  EXPECT_TRUE(Physics::OverlapSphere(at + Vector3(0, 1, 0), 0.1f).empty());
}

TEST_F(PhysicsMotor, CapsuleSizeChangeTakesEffectInTheSameStep) {
  // A table top from 1.2 to 1.6 high, starting 1 ahead: too low to walk under standing.
  MakeBox("table", {0, 1.4f, 3}, {4, 0.4f, 4});
  Drive(1, 0, 1.5);
  const float blocked = Position().z;
  // The table's near edge is at 3 - 2 = 1, and the radius of 0.5 stops the standing motor's centre
  // at about 0.5.
  EXPECT_LT(blocked, 1.0f - 0.5f + 0.02f);
  // Crouched to height 1 with its centre at 0.5: queries see it at once ...
  motor->SetCapsuleDimensions(0.5f, 1.0f, 0.5f);
  RaycastHit hit;
  // The ray starts at 1.15, under the table's underside at 1.2 and above the crouched capsule's
  // top at 1.0. No frame has run since the resize, so a hit at 1.0 can come only from the new
  // size.
  ASSERT_TRUE(Physics::Raycast(Position() + Vector3(0, 1.15f, 0), {0, -1, 0}, hit, 5, 1));
  EXPECT_EQ(hit.collider, motor);
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  // ... and the very next step moves it on under the table.
  controller->SetInputs({1, 0, {0, 0, 0, 0}, false, false, false});
  t->Frame(Time::kFixedDeltaTime);
  EXPECT_GT(Position().z, blocked + 0.02f);
  Drive(1, 0, 1);
  EXPECT_GT(Position().z, 3.0f);
  EXPECT_NEAR(Position().y, 0.0f, 0.02f);
}

TEST_F(PhysicsMotor, PushesDynamicBodiesAndReportsTheCollision) {
  Rigidbody* ball = testing::MakeBall("ball", {0, 0.5f, 2});
  int hits = 0;
  OnCollisionEnterAsObservable(ball->gameObject()).Subscribe([&](const Collision& c) {
    // The ball touches the floor as well, so only contacts with the motor are counted.
    if (c.collider == motor) ++hits;
  });
  Drive(1, 0, 1.5);
  EXPECT_EQ(hits, 1);
  EXPECT_GT(ball->transform().position().z, 2.3f);
}

}  // namespace
}  // namespace engine
