/*
 * Covers haptics from request to output: the service hands a kind to its backend and to
 * subscribers, PatternOf maps the kind to steps of duration and strength, and a pattern ends up as
 * an on-screen strength or a vibration list. The first test needs an engine for the service and
 * its clock; the others work on plain values and pass times in by hand.
 */
#include <gtest/gtest.h>

#include "engine/input/haptics.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

TEST(Haptics, HeadlessRecordsEveryRequestAndPublishesIt) {
  TestEngine t;
  Haptics& haptics = Haptics::Get();
  auto* recorder = haptics.backendAs<RecordingHaptics>();
  ASSERT_NE(recorder, nullptr) << "a headless engine records";
  std::vector<HapticKind> published;
  auto sub = haptics.requests().Subscribe([&](const HapticEvent& r) { published.push_back(r.kind); });

  haptics.Initialise();
  haptics.Play(HapticKind::HeavyImpact);
  t.Frames(3);
  GameTime().SetTimeScale(0);  // haptics are not game time: they play in a freeze
  t.Frames(3);
  haptics.Play(HapticKind::Failure);
  haptics.Play(HapticKind::None);
  haptics.Play(HapticKind::HeavyImpact);

  const std::vector<HapticKind> expected = {HapticKind::HeavyImpact, HapticKind::Failure, HapticKind::None,
                                            HapticKind::HeavyImpact};
  ASSERT_EQ(recorder->requests().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(recorder->requests()[i].kind, expected[i]);
  EXPECT_EQ(published, expected);
  EXPECT_EQ(recorder->CountOf(HapticKind::HeavyImpact), 2);
  EXPECT_EQ(recorder->initialisations(), 1);
  // Failure was requested after 3 normal and 3 frozen frames, so 6/60 = 0.1 s shows that the
  // timestamp comes from a clock that ignores the time scale.
  EXPECT_NEAR(recorder->requests()[1].time, 6.0 / 60.0, 1e-6);
  // Compares addresses: the request refers to the shared pattern PatternOf returns, not to a copy.
  EXPECT_EQ(recorder->requests()[1].pattern, &PatternOf(HapticKind::Failure));
}

TEST(Haptics, PatternsFollowTheKind) {
  // Impacts grow with their weight; only "none" is empty.
  EXPECT_LT(PatternOf(HapticKind::LightImpact).StrengthAt(0), PatternOf(HapticKind::MediumImpact).StrengthAt(0));
  EXPECT_LT(PatternOf(HapticKind::MediumImpact).StrengthAt(0), PatternOf(HapticKind::HeavyImpact).StrengthAt(0));
  for (int k = 0; k < kHapticKindCount; ++k) {
    const HapticPattern& p = PatternOf(static_cast<HapticKind>(k));
    if (k == static_cast<int>(HapticKind::None))
      EXPECT_EQ(p.duration(), 0);
    else
      EXPECT_GT(p.duration(), 0) << "kind " << k;
    EXPECT_EQ(p.StrengthAt(p.duration() + 0.001f), 0) << "kind " << k;
  }
  // Notifications are sequences with pauses. Success, failure and the hide's medium impact
  // must not feel alike: they differ in taps, and success rises where warning falls.
  struct Feel {
    HapticKind kind;
    int taps;
    int direction;  // last tap stronger (+1), weaker (-1) than the first, or one tap (0)
  };
  const Feel feels[] = {{HapticKind::Success, 2, +1},
                        {HapticKind::Warning, 2, -1},
                        {HapticKind::Failure, 3, +1},
                        {HapticKind::MediumImpact, 1, 0}};
  for (const Feel& f : feels) {
    const HapticPattern& p = PatternOf(f.kind);
    std::vector<float> tapStrengths;
    float previous = 0;
    // Samples in 1 ms steps and counts a tap wherever the strength leaves exactly 0. For success,
    // with 40 ms on, 60 off and 50 on, that happens at 0 and at about 100 ms, giving two taps.
    // Adjoining steps without a pause would count as one.
    for (float t = 0; t < p.duration(); t += 0.001f) {
      const float s = p.StrengthAt(t);
      if (s > 0 && previous == 0) tapStrengths.push_back(s);
      previous = s;
    }
    EXPECT_EQ(static_cast<int>(tapStrengths.size()), f.taps) << "kind " << static_cast<int>(f.kind);
    // One tap has no direction to compare, and a wrong count has already been reported above.
    if (tapStrengths.size() < 2) continue;
    const float change = tapStrengths.back() - tapStrengths.front();
    EXPECT_EQ(change > 0 ? 1 : -1, f.direction) << "kind " << static_cast<int>(f.kind);
  }
  // A value outside the enum's range falls back to the very same pattern object as None.
  EXPECT_EQ(&PatternOf(static_cast<HapticKind>(42)), &PatternOf(HapticKind::None));
}

TEST(Haptics, DesktopPulseFollowsTheLastRequest) {
  PulseHaptics pulse;
  EXPECT_EQ(pulse.StrengthAt(0), 0);
  pulse.Play(HapticEvent{HapticKind::HeavyImpact, &PatternOf(HapticKind::HeavyImpact), 10.0});
  EXPECT_FLOAT_EQ(pulse.StrengthAt(10.0), 1.0f);
  // Slowed down so that the 40 ms tap stays on screen for several frames.
  EXPECT_FLOAT_EQ(pulse.StrengthAt(10.0 + 3.0 / 60.0), 1.0f);
  EXPECT_EQ(pulse.StrengthAt(10.5), 0);
  // A new request replaces the old one, so the strength now follows the light pattern from its own
  // start time.
  pulse.Play(HapticEvent{HapticKind::LightImpact, &PatternOf(HapticKind::LightImpact), 11.0});
  EXPECT_FLOAT_EQ(pulse.StrengthAt(11.0), PatternOf(HapticKind::LightImpact).StrengthAt(0));
}

// The list alternates on and off times, starting with on; strength matters just as zero or not. In
// the joined case 0.020 + 0.030 s give 50 on, 0.010 + 0.005 give 15 off, and 0.040 gives 40 on. A
// leading pause has to go, or its length would be read as vibration.
TEST(Haptics, PatternsBecomeOnOffListsInMilliseconds) {
  const struct {
    const char* name;
    HapticPattern pattern;
    std::vector<int> list;
  } cases[] = {
      {"one tap", {{{0.010f, 0.35f}}}, {10}},
      {"buzz, pause, buzz", {{{0.040f, 0.6f}, {0.060f, 0}, {0.050f, 1.0f}}}, {40, 60, 50}},
      {"steps of one kind are joined", {{{0.020f, 0.3f}, {0.030f, 0.9f}, {0.010f, 0}, {0.005f, 0}, {0.040f, 1}}},
       {50, 15, 40}},
      {"leading and trailing pauses are dropped", {{{0.030f, 0}, {0.020f, 1}, {0.050f, 0}}}, {20}},
      {"nothing", {{}}, {}},
      {"only pauses", {{{0.1f, 0}}}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(VibrationOf(c.pattern), c.list) << c.name;
  // The game's success feedback, which the browser test expects on a zone unlock.
  EXPECT_EQ(VibrationOf(PatternOf(HapticKind::Success)), (std::vector<int>{40, 60, 50}));
}

}  // namespace
}  // namespace engine
