#include <gtest/gtest.h>

#include "engine/input/touch.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

using Phase = FingerEvent::Phase;

// Records every notification of the touch facility as "D3", "M3", "U3".
class TouchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Touch& touch = Touch::Get();
    subs_.Add(touch.fingerDown().Subscribe([this](const FingerEvent& e) { Record('D', e); }));
    subs_.Add(touch.fingerMove().Subscribe([this](const FingerEvent& e) { Record('M', e); }));
    subs_.Add(touch.fingerUp().Subscribe([this](const FingerEvent& e) { Record('U', e); }));
  }
  void Record(char what, const FingerEvent& e) {
    seen.push_back(what + std::to_string(e.id));
    last = e;
  }
  Touch& touch() { return Touch::Get(); }

  TestEngine engine;
  std::vector<std::string> seen;
  FingerEvent last;
  rx::CompositeDisposable subs_;
};

TEST_F(TouchFixture, FingersAreDeliveredInTheInputPhaseInArrivalOrder) {
  touch().InjectDown(0, {10, 10});
  touch().InjectDown(3, {50, 60});
  EXPECT_TRUE(seen.empty()) << "events wait for the frame";
  EXPECT_EQ(touch().fingerCount(), 0);
  engine.Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"D0", "D3"}));
  EXPECT_EQ(touch().fingerCount(), 2);

  touch().InjectMove(3, {55, 70});
  touch().InjectUp(0, {10, 12});
  engine.Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"D0", "D3", "M3", "U0"}));
  EXPECT_EQ(touch().fingerCount(), 1);
  ASSERT_NE(touch().Find(3), nullptr);
  EXPECT_EQ(touch().Find(3)->position, Vector2(55, 70));
  EXPECT_EQ(touch().Find(0), nullptr);
}

TEST_F(TouchFixture, InconsistentPlatformEventsAreTolerated) {
  touch().InjectMove(7, {1, 1});   // never went down
  touch().InjectUp(7, {1, 1});     // never went down
  touch().InjectDown(1, {5, 5});
  touch().InjectMove(1, {5, 5});   // no change of position
  touch().InjectDown(1, {9, 9});   // a lost up: reads as a move
  engine.Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"D1", "M1"}));
  EXPECT_EQ(last.position, Vector2(9, 9));
  EXPECT_EQ(touch().fingerCount(), 1);
}

TEST_F(TouchFixture, ReleaseAllLiftsEveryFingerAndTheKeys) {
  touch().InjectDown(0, {1, 1});
  touch().InjectDown(2, {2, 2});
  touch().InjectKey(keys::kW, true);
  engine.Frames(1);
  EXPECT_EQ(touch().fingerCount(), 3);
  touch().ReleaseAll();
  engine.Frames(1);
  EXPECT_EQ(touch().fingerCount(), 0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "U0") + std::count(seen.begin(), seen.end(), "U2") +
                std::count(seen.begin(), seen.end(), "U1000"),
            3);
  // The key was forgotten: releasing it now lifts nothing, pressing it puts the finger down again.
  seen.clear();
  touch().InjectKey(keys::kW, false);
  touch().InjectKey(keys::kW, true);
  engine.Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"D1000"}));
}

TEST_F(TouchFixture, HandlersThatInjectWaitForTheNextFrame) {
  auto sub = touch().fingerDown().Subscribe([this](const FingerEvent& e) {
    if (e.id == 0) touch().InjectDown(1, {0, 0});
  });
  touch().InjectDown(0, {0, 0});
  engine.Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"D0"}));
  engine.Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"D0", "D1"}));
  sub.Dispose();
}

struct KeyStep {
  int key;
  bool down;
  const char* expect;  // notification, or "" for none
  Vector2 direction;   // keyboard direction afterwards
};

// Keyboard mapping: the first movement key is a finger down, the last release a finger up,
// and in between only changes of direction move the finger.
TEST_F(TouchFixture, MovementKeysDriveTheKeyboardFinger) {
  const float d = 0.70710678f;
  const KeyStep steps[] = {
      {keys::kRight, true, "D1000", {1, 0}},
      {keys::kRight, true, "", {1, 0}},        // key repeat
      {keys::kD, true, "", {1, 0}},            // same direction from the other key
      {keys::kUp, true, "M1000", {d, d}},      // diagonal keeps length 1
      {keys::kRight, false, "", {d, d}},       // D still holds right
      {keys::kD, false, "M1000", {0, 1}},
      {'x', true, "", {0, 1}},                 // not a movement key
      {keys::kS, true, "M1000", {0, 0}},       // opposite keys cancel, finger stays down
      {'W', true, "", {0, 0}},                 // upper case folds to w, same (cancelled) direction
      {keys::kUp, false, "", {0, 0}},          // W still holds up
      {'w', false, "M1000", {0, -1}},
      {keys::kLeft, false, "", {0, -1}},       // release of a key not held
      {keys::kS, false, "U1000", {0, 0}},
  };
  int i = 0;
  for (const KeyStep& s : steps) {
    seen.clear();
    touch().InjectKey(s.key, s.down);
    engine.Frames(1);
    const std::vector<std::string> expect = *s.expect ? std::vector<std::string>{s.expect} : std::vector<std::string>{};
    EXPECT_EQ(seen, expect) << "step " << i;
    EXPECT_NEAR(touch().keyboardDirection().x, s.direction.x, 1e-5f) << "step " << i;
    EXPECT_NEAR(touch().keyboardDirection().y, s.direction.y, 1e-5f) << "step " << i;
    ++i;
  }
  EXPECT_EQ(touch().fingerCount(), 0);
}

TEST_F(TouchFixture, KeyboardFingerLandsAtTheAnchorAndLeansWithTheKeys) {
  touch().SetScreenSize({1080, 1920});
  touch().InjectKey(keys::kLeft, true);
  engine.Frames(1);
  const Vector2 anchor = touch().keyboardAnchor();
  EXPECT_EQ(last.phase, Phase::Down);
  EXPECT_NEAR(last.position.x, anchor.x - touch().keyboardReach(), 1e-3f);
  EXPECT_NEAR(last.position.y, anchor.y, 1e-3f);
  touch().InjectKey(keys::kUp, true);
  engine.Frames(1);
  EXPECT_GT(last.position.y, anchor.y) << "up is larger y";
  // A mouse finger at the same time is a second finger.
  touch().InjectDown(0, {5, 5});
  engine.Frames(1);
  EXPECT_EQ(touch().fingerCount(), 2);
}

}  // namespace
}  // namespace engine
