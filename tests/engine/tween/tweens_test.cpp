// What each kind of tween drives: transforms, rotations the shortest way, values through setters.
#include "engine/tween/tweens.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.hpp"

namespace engine {
namespace {

TEST_F(TweenTest, RelativeEndsAreOffsetsFromTheStart) {
  tr().set_position({2, 0, 0});
  tr().set_localScale(Vector3(2.0f));
  float value = 3.0f;
  // The ends are added to the starts: x goes 2 + 1 = 3, the scale 2 + 1 = 3 (not 2 * 1), and the
  // value 3 + 2 = 5.
  tween::Move(tr(), {1, 0, -1}, 1.0f).SetRelative();
  tween::Scale(tr(), 1.0f, 1.0f).SetRelative();
  tween::Float([&] { return value; }, [&](float v) { value = v; }, 2.0f, 1.0f).SetRelative();
  Frames(4);
  ExpectVec(tr().position(), {3, 0, -1});
  ExpectVec(tr().localScale(), Vector3(3.0f));
  EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, RelativeEulerTurnGoesAllTheWayRoundAboutTheWorldAxes) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().set_rotation(math::Euler(0, 0, 90));
  tr().SetParent(&parent->transform(), false);
  // Sets the world rotation, so the turn starts at yaw 10 although the parent is rolled by 90
  // degrees. Applied about the parent's axes instead, it would not show up as plain yaw.
  tr().set_rotation(math::Euler(0, 10, 0));
  // 270 degrees the long way; the shortest way would be 90 the other way.
  Tween t = tween::Rotate(tr(), Vector3{0, 270, 0}, 1.0f).SetRelative().SetEase(Ease::Linear);
  Frames(2);
  // Half of 270 on top of 10 is 145; the full turn ends at 280.
  EXPECT_NEAR(Yaw(), 145.0f, 1e-2f);
  Frames(2);
  EXPECT_NEAR(Yaw(), 280.0f, 1e-2f);
  EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
}

TEST_F(TweenTest, IncrementalRelativeTurnKeepsTurningTheSameWay) {
  // The look-around of a post: 90 degrees per loop at 45 degrees per second, without end.
  tween::Rotate(tr(), Vector3{0, 90, 0}, 45.0f)
      .SetRelative()
      .SetSpeedBased()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  // 90 degrees at 45 per second take 2 s a loop. Each loop starts where the last one ended, so the
  // fourth arrives at 360, which reads as 0, and the fifth at 90 again.
  const float expected[] = {90, 180, 270, 0, 90};
  for (float yaw : expected) {
    Frames(8);  // 2 s per loop
    // Compared as an angle difference, since a yaw just below 360 is as good as 0.
    EXPECT_NEAR(math::DeltaAngle(Yaw(), yaw), 0.0f, 1e-2f) << "expected yaw " << yaw;
  }
}

TEST_F(TweenTest, YoyoRelativeTurnSwingsAsideAndBack) {
  tr().set_rotation(math::Euler(0, 30, 0));
  tween::Rotate(tr(), Vector3{0, 90, 0}, 1.0f).SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  // Out from 30 to 120 in one loop and back to 30 in the next; half of the third loop then stands
  // at 75.
  Frames(4);
  EXPECT_NEAR(Yaw(), 120.0f, 1e-2f);
  Frames(4);
  EXPECT_NEAR(Yaw(), 30.0f, 1e-2f);
  Frames(2);
  EXPECT_NEAR(Yaw(), 75.0f, 1e-2f);
}

TEST_F(TweenTest, RotateTakesTheShortestWay) {
  struct Case {
    float fromYaw, toYaw, halfwayYaw;
  };
  // Going from 350 to 10 is 20 degrees through 0, and from 0 to 270 is 90 degrees backward through
  // 315. The last pair does not cross 0 at all.
  const Case cases[] = {{350, 10, 0}, {10, 350, 0}, {0, 270, 315}, {90, 200, 145}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromYaw << " to " << c.toYaw);
    TestEngine e;
    Transform& t = GameObject::Create("turner")->transform();
    t.set_eulerAngles({0, c.fromYaw, 0});
    tween::Rotate(t, Vector3{0, c.toYaw, 0}, 1.0f).SetEase(Ease::Linear);
    // The furthest the object ever strays from its starting yaw. Right middle and end angles alone
    // would not rule out a detour; this must stay within the shortest angle.
    float widest = 0;
    for (int i = 0; i < 4; ++i) {
      e->Run(1, kDt);
      widest = std::max(widest, std::abs(math::DeltaAngle(c.fromYaw, t.eulerAngles().y)));
      // After the second of four frames, half of the 1 s has passed.
      if (i == 1) {
        EXPECT_NEAR(math::DeltaAngle(t.eulerAngles().y, c.halfwayYaw), 0.0f, 1e-2f);
      }
    }
    EXPECT_NEAR(math::DeltaAngle(t.eulerAngles().y, c.toYaw), 0.0f, 1e-2f);
    EXPECT_LE(widest, std::abs(math::DeltaAngle(c.fromYaw, c.toYaw)) + 1e-2f);
  }
}

TEST_F(TweenTest, RotateToAQuaternionAndRotateLocalUnderATurnedParent) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().set_rotation(math::Euler(0, 90, 0));
  tr().SetParent(&parent->transform(), false);
  GameObject* other = GameObject::Create("other");
  // The end is given relative to the parent: 45 degrees under a parent turned by 90 makes 135 in
  // the world.
  tween::RotateLocal(tr(), Vector3{0, 45, 0}, 1.0f);
  tween::Rotate(other->transform(), math::Euler(30, 0, 0), 1.0f);
  Frames(4);
  EXPECT_LT(math::Angle(tr().localRotation(), math::Euler(0, 45, 0)), 1e-2f);
  EXPECT_LT(math::Angle(tr().rotation(), math::Euler(0, 135, 0)), 1e-2f);
  EXPECT_LT(math::Angle(other->transform().rotation(), math::Euler(30, 0, 0)), 1e-2f);
}

TEST_F(TweenTest, LookAtTurnsToFaceThePoint) {
  tr().set_position({1, 0, 1});
  tween::LookAt(tr(), {1, 0, -4}, 0.3f);
  // Two frames are 0.5 s, past the end of the 0.3 s turn.
  Frames(2);
  ExpectVec(tr().forward(), {0, 0, -1});
  ExpectVec(tr().up(), {0, 1, 0});
  // Looking at where it stands changes nothing.
  tween::LookAt(tr(), {1, 0, 1}, 0.3f);
  // The direction to its own position has zero length and cannot be normalised, so the tween must
  // keep the old facing.
  Frames(2);
  ExpectVec(tr().forward(), {0, 0, -1});
}

TEST_F(TweenTest, MoveLocalAndScaleDriveTheLocalPlacement) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().set_position({10, 0, 0});
  // With false the object keeps its local placement, so it moves along with the parent to world x
  // = 10.
  tr().SetParent(&parent->transform(), false);
  tween::MoveLocal(tr(), {0, 2, 0}, 1.0f).SetEase(Ease::Linear);
  tween::Scale(tr(), Vector3{0, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Frames(2);
  ExpectVec(tr().localPosition(), {0, 1, 0});
  ExpectVec(tr().position(), {10, 1, 0});
  ExpectVec(tr().localScale(), Vector3(0.5f));
  Frames(2);
  ExpectVec(tr().localScale(), Vector3(0.0f));
}

// Stands in for a material with named colour properties.
struct FakeMaterial {
  std::map<std::string, Color> colors;
  // at throws for a name that was never set, so a colour has to be stored before a tween reads its
  // start through this getter.
  Color GetColor(const std::string& name) const { return colors.at(name); }
  void SetColor(const std::string& name, const Color& c) { colors[name] = c; }
};

TEST_F(TweenTest, ColourPropertyTweensThroughItsSetter) {
  FakeMaterial water;
  water.SetColor("_WaterColorDeep", {0, 0, 1, 1});
  int sets = 0;
  tween::Color([&] { return water.GetColor("_WaterColorDeep"); },
               [&](const Color& c) {
                 water.SetColor("_WaterColorDeep", c);
                 ++sets;
               },
               {0, 1, 0, 0.5f}, 1.0f)
      .SetEase(Ease::Linear);
  // Half way, each channel is mixed by itself, alpha included: from 1 to 0.5 it stands at 0.75.
  Frames(2);
  const Color half = water.GetColor("_WaterColorDeep");
  EXPECT_NEAR(half.g, 0.5f, 1e-6f);
  EXPECT_NEAR(half.b, 0.5f, 1e-6f);
  EXPECT_NEAR(half.a, 0.75f, 1e-6f);
  // Two of these frames finish the tween. The third must not call the setter again, which is why
  // sets stays at 4.
  Frames(3);
  EXPECT_EQ(water.GetColor("_WaterColorDeep"), Color(0, 1, 0, 0.5f));
  EXPECT_EQ(sets, 4);
}

TEST_F(TweenTest, FloatReportsEachStepAndEndsExactlyOnItsEndValue) {
  // A progress bar from 0.6 to 0.8 after half a second, read in the update callback.
  float fill = 0;
  std::vector<float> seen;
  bool done = false;
  // The setter has run by the time OnUpdate is called, so seen collects the value of the current
  // step and not the one before.
  tween::Float([] { return 0.6f; }, [&](float v) { fill = v; }, 0.8f, 1.0f)
      .SetDelay(0.5f)
      .OnUpdate([&] { seen.push_back(fill); })
      .OnComplete([&] { done = true; });
  Frames(2);
  // The delay ends exactly with the second frame, so at most one report, of a step without any
  // playing time, is allowed here.
  EXPECT_TRUE(seen.size() <= 1u);
  Frames(4);
  EXPECT_TRUE(done);
  ASSERT_FALSE(seen.empty());
  // Compared exactly: the last step has to deliver the end value itself, not a mix that rounds
  // close to it.
  EXPECT_EQ(seen.back(), 0.8f);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
}

TEST_F(TweenTest, ValueTweenWithoutGetterOrSetterIsRefused) {
  // A refused tween comes back as an empty handle, and the log names which of the two functions
  // was missing.
  Tween t = tween::Float(nullptr, [](float) {}, 1.0f, 1.0f);
  EXPECT_FALSE(static_cast<bool>(t));
  EXPECT_TRUE(engine.log().Contains("tween::Float was given an empty getter", LogLevel::Error));
  Tween c = tween::Color([] { return Color(1); }, nullptr, Color(0), 1.0f);
  EXPECT_FALSE(static_cast<bool>(c));
  EXPECT_TRUE(engine.log().Contains("tween::Color was given an empty setter", LogLevel::Error));
}

}  // namespace
}  // namespace engine
