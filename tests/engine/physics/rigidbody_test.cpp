/*
 * Drives rigid bodies through forces, torques, explosions, drag, sleep and kinematic motion, and
 * compares the result with values worked out by formula. The exact checks advance with OneStep, a
 * frame one fixed step long, so a force acts for a known time. Falling and shoving run over many
 * frames and are checked against looser bounds. Floating supplies bodies without gravity or
 * angular drag, so that the effect under test stands alone.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.hpp"
#include "tests/engine/physics/physics_helpers.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

using testing::MakeBall;
using testing::MakeBox;

// Expected values are written in terms of the step, so they follow it if the engine's fixed step
// changes.
constexpr float kDt = Time::kFixedDeltaTime;

// One frame of exactly one fixed step.
void OneStep(TestEngine& t) { t->Frame(kDt); }

class PhysicsBodies : public ::testing::Test {
 protected:
  // A ball of radius 0.5 that stays where it is put until something acts on it. Linear drag is
  // left at its default.
  Rigidbody* Floating(const Vector3& at, float mass = 2.0f) {
    Rigidbody* rb = MakeBall("ball", at, 0.5f, mass);
    rb->useGravity = false;
    rb->angularDrag = 0;
    return rb;
  }
  TestEngine t;
};

TEST_F(PhysicsBodies, ForceModesChangeVelocityByTheirAmount) {
  struct Case {
    ForceMode mode;
    float expectedDv;  // for 4 units along X on a body of mass 2
  };
  const Case cases[] = {
      {ForceMode::Force, 4 * kDt / 2},
      {ForceMode::Acceleration, 4 * kDt},
      {ForceMode::Impulse, 4.0f / 2},
      {ForceMode::VelocityChange, 4.0f},
  };
  for (const Case& c : cases) {
    Rigidbody* rb = Floating({0, 10, 0});
    // Starting from 1 shows that a force adds to the velocity and does not replace it: the impulse
    // case ends at 1 + 4 / 2 = 3.
    rb->set_velocity({1, 0, 0});
    rb->AddForce({4, 0, 0}, c.mode);
    OneStep(t);
    EXPECT_NEAR(rb->velocity().x, 1 + c.expectedDv, 1e-4f) << static_cast<int>(c.mode);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-5f);
    // Forces last one step only.
    OneStep(t);
    EXPECT_NEAR(rb->velocity().x, 1 + c.expectedDv, 1e-4f) << static_cast<int>(c.mode);
    // The next case puts its ball in the same place, so this one is destroyed and a frame run
    // first; two overlapping balls would push each other apart.
    Destroy(&rb->gameObject());
    t.Frames(1);
  }
}

TEST_F(PhysicsBodies, TorqueModesFollowTheSameRules) {
  // The bodies stand 5 apart with a radius of 0.5, so they cannot touch and disturb one another's
  // spin.
  Rigidbody* a = Floating({0, 10, 0});
  a->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
  Rigidbody* b = Floating({5, 10, 0});
  b->AddTorque({0, 3, 0}, ForceMode::Acceleration);
  Rigidbody* c = Floating({10, 10, 0});
  c->AddTorque({0, 3, 0}, ForceMode::Impulse);
  Rigidbody* d = Floating({15, 10, 0});
  d->AddTorque({0, 3, 0}, ForceMode::Force);
  Rigidbody* e = Floating({20, 10, 0});
  e->transform().set_rotation(math::Euler(0, 0, 90));  // local Y is world -X
  e->AddRelativeTorque({0, 3, 0}, ForceMode::VelocityChange);
  OneStep(t);
  EXPECT_NEAR(a->angularVelocity().y, 3.0f, 1e-4f);
  EXPECT_NEAR(b->angularVelocity().y, 3.0f * kDt, 1e-4f);
  // The impulse result depends on the moment of inertia, which is not spelled out here, so it
  // serves as the yardstick for Force on an equal body. It must be clearly above zero, or the
  // comparison below could pass with neither body turning.
  ASSERT_GT(c->angularVelocity().y, 0.1f);
  // A force acts over one step: an impulse's effect times the step.
  EXPECT_NEAR(d->angularVelocity().y, c->angularVelocity().y * kDt, 1e-4f);
  EXPECT_NEAR(e->angularVelocity().x, -3.0f, 1e-4f);
}

TEST_F(PhysicsBodies, ExplosionPushesBodiesInRangeByDistanceToTheirCollider) {
  const float strength = 100, radius = 5;
  Rigidbody* near = Floating({1.5f, 0, 0}, 1);   // surface 1 from the centre
  Rigidbody* mid = Floating({0, 0, 3.5f}, 1);    // surface 3 away
  Rigidbody* beyond = Floating({0, 0, -6}, 1);   // surface 5.5 away
  for (Rigidbody* rb : {near, mid, beyond}) rb->AddExplosionForce(strength, {0, 0, 0}, radius, 0, ForceMode::Force);
  OneStep(t);
  // The push fades as 1 - distance / radius, measured to the surface: 1 of 5 leaves 80 units of
  // force, 3 of 5 leaves 40, and beyond 5 nothing. With a mass of 1 the speed gained is that force
  // times the step.
  EXPECT_NEAR(near->velocity().x, strength * (1 - 1.0f / radius) * kDt, 1e-3f);
  EXPECT_NEAR(mid->velocity().z, strength * (1 - 3.0f / radius) * kDt, 1e-3f);
  EXPECT_NEAR(glm::length(beyond->velocity()), 0.0f, 1e-6f);

  // The upward modifier lowers the apparent centre, lifting a body level with it.
  Rigidbody* lifted = Floating({1.5f, 10, 0}, 1);
  lifted->AddExplosionForce(strength, {0, 10, 0}, radius, 1.5f, ForceMode::VelocityChange);
  OneStep(t);
  const Vector3 v = lifted->velocity();
  EXPECT_NEAR(v.x, v.y, 1e-3f);  // direction (1.5, 1.5, 0)
  // The fade still uses the real centre: the surface is 1 away, so 0.8 of 100 remains. Only the
  // direction comes from the centre lowered by 1.5.
  EXPECT_NEAR(glm::length(v), strength * 0.8f, 1e-2f);
}

TEST_F(PhysicsBodies, DynamicBodiesFallAndRestKinematicOnesFollowTheirTransform) {
  // The floor is 1 thick and centred at -0.5, so its top is at y = 0 and a ball of radius 0.5
  // rests at 0.5.
  MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody* ball = MakeBall("ball", {0, 5, 0});
  Rigidbody* pusher = MakeBall("pusher", {3, 0.5f, 0});
  pusher->isKinematic = true;
  t.Seconds(0.5);
  EXPECT_LT(ball->transform().position().y, 4.0f);
  EXPECT_FLOAT_EQ(pusher->transform().position().y, 0.5f);
  t.Seconds(2);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
  // The kinematic ball sweeps through the resting one and shoves it aside.
  for (int i = 0; i < 60; ++i) {
    pusher->transform().Translate({-0.1f, 0, 0}, Space::World);
    t.Frames(1);
  }
  // 60 moves of 0.1 lead from 3 to -3; the contact on the way must not hold the kinematic body
  // back.
  EXPECT_NEAR(pusher->position().x, -3.0f, 1e-4f);
  EXPECT_GT(glm::length(ball->transform().position() - Vector3(0, 0.5f, 0)), 0.5f);
}

TEST_F(PhysicsBodies, BecomingDynamicThenPushedAtOnceFlies) {
  Rigidbody* held = MakeBall("held", {0, 2, 0});
  held->isKinematic = true;
  t.Frames(10);
  EXPECT_FLOAT_EQ(held->transform().position().y, 2.0f);
  held->isKinematic = false;
  // No frame passes between the switch and the push, so the force must not be lost. The mass is 1,
  // so the speed gained is 50, and gravity does not touch the Z axis.
  held->AddForce({0, 0, 50 / kDt}, ForceMode::Force);  // 50 units of impulse over a step
  OneStep(t);
  EXPECT_NEAR(held->velocity().z, 50.0f, 1e-2f);
}

TEST_F(PhysicsBodies, DragSlowsByItsShareEachStep) {
  Rigidbody* rb = Floating({0, 10, 0});
  rb->drag = 5;
  rb->angularDrag = 10;
  rb->set_velocity({10, 0, 0});
  rb->set_angularVelocity({0, 10, 0});
  OneStep(t);
  // Drag is a plain factor per step, not an exponential. With a step of 0.02 it would give 9.0
  // against about 9.048, a gap the tolerance can tell apart.
  EXPECT_NEAR(rb->velocity().x, 10 * (1 - 5 * kDt), 1e-3f);
  EXPECT_NEAR(rb->angularVelocity().y, 10 * (1 - 10 * kDt), 1e-3f);
}

TEST_F(PhysicsBodies, SleepHoldsABodyUntilWokenOrPushed) {
  Rigidbody* rb = MakeBall("sleeper", {0, 5, 0});
  t.Frames(2);
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  const float y = rb->transform().position().y;
  t.Frames(30);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_FLOAT_EQ(rb->transform().position().y, y);
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  t.Frames(30);
  EXPECT_LT(rb->transform().position().y, y - 1);
  rb->Sleep();
  // Pushing a sleeping body wakes it at once, before any step has run.
  rb->AddForce({0, 0, 1}, ForceMode::Impulse);
  EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(PhysicsBodies, CollidersOnChildrenMoveWithTheBody) {
  MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* root = GameObject::Create("body");
  root->transform().set_position({0, 3, 0});
  Rigidbody* rb = root->AddComponent<Rigidbody>();
  BoxCollider* part = MakeBox("part", {0, 3, 0}, {1, 1, 1});
  // The body already exists when the collider joins it. The part was placed at the body's own
  // position and has to keep it when parented, or the resting height below would differ.
  part->transform().SetParent(&root->transform());
  part->center = {0, -1, 0};  // the box hangs a unit below the body
  t.Seconds(2);
  EXPECT_EQ(part->attachedRigidbody(), rb);
  // The box's underside is 1 + 0.5 below the body, so the body comes to rest 1.5 above the floor.
  EXPECT_NEAR(root->transform().position().y, 1.5f, 0.05f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, part);
  EXPECT_EQ(hit.rigidbody(), rb);
}

}  // namespace
}  // namespace engine
