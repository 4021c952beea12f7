#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/input/joystick.hpp"
#include "engine/input/touch.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

struct Drag {
  const char* name;
  Vector2 to;          // relative to where the finger landed, screen pixels (y down)
  Vector2 direction;   // expected axes
};

TEST(FloatingStick, AxesFollowTheHandleClampedToTheRadius) {
  const float d = 0.70710678f;
  const Drag drags[] = {
      {"still", {0, 0}, {0, 0}},
      {"half right", {50, 0}, {0.5f, 0}},
      {"screen up is positive", {0, -100}, {0, 1}},
      {"screen down is negative", {0, 30}, {0, -0.3f}},
      {"beyond the rim clamps", {300, 0}, {1, 0}},
      {"diagonal beyond the rim", {200, -200}, {d, d}},
      {"inside, diagonal", {-30, 40}, {-0.3f, -0.4f}},
  };
  for (const Drag& drag : drags) {
    FloatingStick s;
    s.Press({400, 700}, 100);
    s.Drag(Vector2(400, 700) + drag.to);
    EXPECT_NEAR(s.direction().x, drag.direction.x, 1e-5f) << drag.name;
    EXPECT_NEAR(s.direction().y, drag.direction.y, 1e-5f) << drag.name;
    EXPECT_LE(glm::length(s.direction()), 1.0f + 1e-6f) << drag.name;
    // The handle is drawn at the clamped point, never past the rim.
    EXPECT_LE(glm::length(s.handle() - s.center()), 100.0f + 1e-3f) << drag.name;
  }
  FloatingStick s;
  s.Drag({10, 10});
  EXPECT_EQ(s.direction(), Vector2(0, 0)) << "dragging a stick nobody holds does nothing";
}

// A joystick on a UI object, driven by synthetic fingers through the touch facility.
class JoystickFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    touch().SetScreenSize({540, 960});  // half the reference: radius 150 is 75 pixels
    stick = GameObject::Create("Joystick")->AddComponent<Joystick>();
  }
  Touch& touch() { return Touch::Get(); }
  TestEngine engine;
  Joystick* stick = nullptr;
};

TEST_F(JoystickFixture, AppearsWhereTheFingerLandsAndHidesWhenLifted) {
  EXPECT_FALSE(stick->view().visible);
  touch().InjectDown(0, {200, 600});
  engine.Frames(1);
  JoystickView v = stick->view();
  EXPECT_TRUE(v.visible);
  EXPECT_EQ(v.center, Vector2(200, 600));
  EXPECT_FLOAT_EQ(v.radius, 75);
  EXPECT_FLOAT_EQ(v.handleRadius, 30);
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));

  touch().InjectMove(0, {200 + 37.5f, 600});
  engine.Frames(1);
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f);
  EXPECT_NEAR(stick->Vertical(), 0, 1e-5f);

  touch().InjectMove(0, {200, 600 - 500});  // far above
  engine.Frames(1);
  EXPECT_NEAR(stick->Vertical(), 1, 1e-5f);
  EXPECT_NEAR(stick->view().handle.y, 600 - 75, 1e-3f);

  touch().InjectUp(0, {200, 100});
  engine.Frames(1);
  EXPECT_FALSE(stick->view().visible);
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));

  // The next touch lands somewhere else, and the stick comes up there.
  touch().InjectDown(0, {400, 800});
  engine.Frames(1);
  EXPECT_EQ(stick->view().center, Vector2(400, 800));
}

TEST_F(JoystickFixture, OnlyTheFirstFingerSteers) {
  touch().InjectDown(0, {100, 500});
  touch().InjectDown(1, {400, 500});
  touch().InjectMove(1, {300, 500});
  touch().InjectMove(0, {100, 575});
  engine.Frames(1);
  EXPECT_EQ(stick->finger(), 0);
  EXPECT_NEAR(stick->Vertical(), -1, 1e-5f);
  EXPECT_NEAR(stick->Horizontal(), 0, 1e-5f);
  // The second finger lifting changes nothing; the first lifting releases the stick.
  touch().InjectUp(1, {300, 500});
  engine.Frames(1);
  EXPECT_TRUE(stick->held());
  touch().InjectUp(0, {100, 575});
  engine.Frames(1);
  EXPECT_FALSE(stick->held());
  // A finger still down from before is not picked up by the released stick.
  touch().InjectMove(1, {0, 0});
  engine.Frames(1);
  EXPECT_FALSE(stick->held());
}

TEST_F(JoystickFixture, SwitchedOffItLetsGoAndIgnoresFingers) {
  touch().InjectDown(0, {100, 500});
  touch().InjectMove(0, {175, 500});
  engine.Frames(1);
  EXPECT_NEAR(stick->Horizontal(), 1, 1e-5f);
  stick->gameObject().SetActive(false);
  EXPECT_FALSE(stick->view().visible);
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
  touch().InjectUp(0, {175, 500});
  touch().InjectDown(2, {10, 10});
  engine.Frames(1);
  EXPECT_FALSE(stick->held());
}

TEST_F(JoystickFixture, MovementKeysSteerItAtFullDeflection) {
  stick->radius = 900;  // wider than the keyboard finger's reach: keys still give full deflection
  touch().InjectKey(keys::kRight, true);
  engine.Frames(1);
  EXPECT_TRUE(stick->view().visible);
  EXPECT_EQ(stick->view().center, touch().keyboardAnchor());
  EXPECT_NEAR(stick->Horizontal(), 1, 1e-5f);
  touch().InjectKey(keys::kW, true);
  engine.Frames(1);
  EXPECT_NEAR(stick->Horizontal(), 0.70710678f, 1e-5f);
  EXPECT_NEAR(stick->Vertical(), 0.70710678f, 1e-5f);
  touch().InjectKey(keys::kRight, false);
  touch().InjectKey(keys::kW, false);
  engine.Frames(1);
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
}

}  // namespace
}  // namespace engine
