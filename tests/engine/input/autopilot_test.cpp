/*
 * Checks the autopilot at two levels: the aim function that turns two points and a camera yaw into
 * a stick vector, and the synthetic finger that carries such a vector through Touch to a Joystick.
 * One table of aims serves both a direct check and a check through CharacterController, so the yaw
 * conventions of the two can't drift apart. In the fixture tests a pilot call reaches the stick
 * when the next frame runs, hence the pattern of call, Frames(1), then checks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/input/autopilot.hpp"
#include "engine/input/joystick.hpp"
#include "engine/input/touch.hpp"
#include "engine/physics/character_controller.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

struct Aim {
  const char* name;
  Vector3 from, to;
  float yaw;
  Vector2 stick;
};

const float kD = 0.70710678f;
// Stick y points along the camera's forward and x to its right, both in the ground plane. From (0,
// 3, 0) to (2, -1, 2) the height is dropped, leaving (2, 2), which scales to (kD, kD). No ground
// distance gives a zero stick rather than a division by zero.
const Aim kAims[] = {
    {"ahead is up", {0, 0, 0}, {0, 0, 5}, 0, {0, 1}},
    {"right is right", {1, 0, 1}, {4, 0, 1}, 0, {1, 0}},
    {"behind is down", {0, 0, 0}, {0, 0, -2}, 0, {0, -1}},
    {"diagonal, height ignored", {0, 3, 0}, {2, -1, 2}, 0, {kD, kD}},
    {"camera turned right: its forward is world +X", {0, 0, 0}, {3, 0, 0}, 90, {0, 1}},
    {"camera turned right: world +Z is its left", {0, 0, 0}, {0, 0, 3}, 90, {-1, 0}},
    {"camera turned round", {0, 0, 0}, {0, 0, 3}, 180, {0, -1}},
    {"on the spot", {1, 0, 1}, {1, 5, 1}, 0, {0, 0}},
};

TEST(AutopilotAim, StickPointsAtTheTargetInTheCamerasFrame) {
  for (const Aim& a : kAims) {
    const Vector2 s = Autopilot::StickToward(a.from, a.to, a.yaw);
    EXPECT_NEAR(s.x, a.stick.x, 1e-5f) << a.name;
    EXPECT_NEAR(s.y, a.stick.y, 1e-5f) << a.name;
  }
}

// The aim must agree with the controller that turns the stick by the camera's yaw.
TEST(AutopilotAim, TheCharacterControllerMovesTowardsTheTarget) {
  TestEngine t;
  auto* controller = GameObject::Create("Walker")->AddComponent<CharacterController>();
  for (const Aim& a : kAims) {
    const Vector2 s = Autopilot::StickToward(a.from, a.to, a.yaw);
    PlayerCharacterInputs in;
    in.MoveAxisRight = s.x;
    in.MoveAxisForward = s.y;
    // Yaw 0 is passed as an all-zero quaternion, which is no rotation, so the controller must
    // treat it as facing +Z. The other yaws carry 20 degrees of pitch, which must neither shorten
    // nor tilt the ground movement.
    in.CameraRotation = a.yaw == 0 ? Quaternion(0, 0, 0, 0) : math::Euler(20, a.yaw, 0);
    controller->SetInputs(in);
    Vector3 want = a.to - a.from;
    want.y = 0;
    // The on-the-spot case has length 0 and would normalise to NaN; it stays zero instead.
    if (glm::length(want) > 0) want = glm::normalize(want);
    EXPECT_NEAR(controller->moveInput().x, want.x, 1e-4f) << a.name;
    EXPECT_NEAR(controller->moveInput().z, want.z, 1e-4f) << a.name;
  }
}

class AutopilotFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Touch::Get().SetScreenSize({540, 960});
    stick = GameObject::Create("Joystick")->AddComponent<Joystick>();
    subs.push_back(Touch::Get().fingerDown().Subscribe([this](const FingerEvent&) { ++downs; }));
    subs.push_back(Touch::Get().fingerUp().Subscribe([this](const FingerEvent&) { ++ups; }));
  }
  void TearDown() override {
    for (auto& s : subs) s.Dispose();
  }
  TestEngine t;
  // Declared after t because its initialiser uses the engine: members are built in this order and
  // destroyed in reverse.
  Autopilot pilot{*t};
  Joystick* stick = nullptr;
  std::vector<rx::Disposable> subs;
  int downs = 0, ups = 0;
};

TEST_F(AutopilotFixture, SteersTheJoystickThroughTheTouchFacility) {
  pilot.Steer({0.6f, -0.8f});
  t.Frames(1);
  ASSERT_TRUE(stick->held());
  EXPECT_EQ(stick->finger(), Autopilot::kFinger);
  EXPECT_NEAR(stick->Horizontal(), 0.6f, 1e-5f);
  EXPECT_NEAR(stick->Vertical(), -0.8f, 1e-5f);
  pilot.Steer({0.5f, 0});  // part deflection: the reach is the joystick's radius
  t.Frames(1);
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f);
  EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-5f);
  pilot.Steer({3, 4});  // clamped, direction kept
  t.Frames(1);
  EXPECT_NEAR(stick->Horizontal(), 0.6f, 1e-5f);
  EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-5f);
  pilot.Hold();
  t.Frames(1);
  EXPECT_TRUE(stick->held()) << "holding keeps the finger down";
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
  EXPECT_EQ(downs, 1) << "one landing for the whole drag";
  pilot.Lift();
  t.Frames(1);
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(ups, 1);
  pilot.Lift();
  t.Frames(1);
  EXPECT_EQ(ups, 1) << "lifting a lifted finger sends nothing";
}

// The reach follows whichever joystick is in play, without a search per steer: a stale
// reach would lean a wider stick only part of the way.
TEST_F(AutopilotFixture, ReachFollowsTheJoystickInPlay) {
  stick->gameObject().SetActive(false);
  Joystick* wide = GameObject::Create("Wide Joystick")->AddComponent<Joystick>();
  // On this half-size screen a radius of 300 is 150 pixels, so a steer of 0.5 needs 75. A reach
  // kept from the first stick, 75 pixels, would give 37.5 / 150 = 0.25.
  wide->radius = 300;
  pilot.Steer({0.5f, 0});
  t.Frames(1);
  ASSERT_TRUE(wide->held());
  EXPECT_NEAR(wide->Horizontal(), 0.5f, 1e-5f);
  pilot.Lift();
  t.Frames(1);
  wide->gameObject().SetActive(false);
  stick->gameObject().SetActive(true);
  pilot.Steer({0.5f, 0});
  t.Frames(1);
  ASSERT_TRUE(stick->held());
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f) << "back to the first stick's radius";
}

// Steer leaves a finger down, so Tap has to lift it before landing its own: two downs and two ups,
// all delivered by one frame.
TEST_F(AutopilotFixture, ATapLandsAndLiftsInOneFrame) {
  pilot.Steer({1, 0});
  pilot.Tap(pilot.anchor());
  t.Frames(1);
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(ups, 2) << "the drag's finger comes up before the tap";
  EXPECT_EQ(Touch::Get().fingerCount(), 0);
  EXPECT_FALSE(pilot.down());
}

}  // namespace
}  // namespace engine
