/*
 * Checks a time histogram against known values, then runs a test engine for a counted number of
 * frames and checks what the profiler says about them. The components add to one global counter,
 * which the fixture hands to the profiler as its allocation counter, so allocation figures can be
 * compared exactly. Each test enables profiling itself, at the point where its count should start.
 * Frame times vary from run to run, so they are checked only against bounds or each other.
 */
#include "engine/core/profiler.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

TEST(TimeHistogram, PercentilesFallWithinABucketOfTheTruth) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::int64_t, int>> values;  // value in ns, how many
    double p;
    double expected;
  };
  // With 100 values, the 99th percentile is the value at rank 99. Ninety-nine fast values still
  // cover that rank, so one slow frame does not show; with ninety-eight, rank 99 falls on a slow
  // one. In the even spread, rank 50 is the last of the 2000s, so the median is 2000 and not 3000.
  const Case cases[] = {
      {"one value", {{1000, 1000}}, 0.99, 1000},
      {"one slow frame in a hundred is not the 99th percentile", {{100, 99}, {1000000, 1}}, 0.99, 100},
      {"two in a hundred are", {{100, 98}, {1000000, 2}}, 0.99, 1000000},
      {"the median of a spread", {{2000, 50}, {4000, 50}}, 0.5, 2000},
      {"below the first bucket", {{3, 10}}, 0.99, 3},
      {"past the last bucket: the largest value", {{int64_t{100} * 1000 * 1000 * 1000, 3}}, 0.99, 1e11},
  };
  for (const Case& c : cases) {
    TimeHistogram h;
    std::int64_t sum = 0, count = 0;
    for (auto [v, n] : c.values)
      for (int i = 0; i < n; ++i) {
        h.Add(v);
        sum += v;
        ++count;
      }
    // Percentiles may be off by 4%, so 96 to 104 passes for 100. The mean has no such room: it
    // must match the exact sum over the count.
    EXPECT_NEAR(h.Percentile(c.p), c.expected, c.expected * 0.04) << c.what;
    EXPECT_DOUBLE_EQ(h.Mean(), static_cast<double>(sum) / static_cast<double>(count)) << c.what;
  }
  EXPECT_EQ(TimeHistogram().Percentile(0.99), 0) << "empty";
}

// A running total that is not reset between tests, so expectations are about its growth per frame,
// not its value.
long g_fakeAllocations = 0;
long FakeAllocations() { return g_fakeAllocations; }

// "Allocates" twice in each update.
class Allocator final : public Component {
 public:
  void Update() override { g_fakeAllocations += 2; }
};
class Idler final : public Component {
 public:
  void Update() override {}
};
// Work of its own phase run from inside an update, as the animators run inside the
// post-update phase: three "allocations" and a measurable wait there.
class NestedAnimation final : public Component {
 public:
  // The timer is made first, so both the three counts and the whole wait fall inside the animation
  // phase until it goes out of scope.
  void Update() override {
    PhaseTimer timer(FramePhase::Animation);
    g_fakeAllocations += 3;
    const auto until = Profiler::Clock::now() + std::chrono::microseconds(200);
    while (Profiler::Clock::now() < until) {
    }
  }
};

class ProfilerFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    Profiler::SetAllocationCounter(&FakeAllocations);
    GameObject::Create("A")->AddComponent<Allocator>();
    GameObject* idle = GameObject::Create("I");
    idle->AddComponent<Idler>();
    idle->AddComponent<Idler>();
  }
  // Both settings are static and would carry over into the next test. This runs before the member
  // engine is destroyed.
  void TearDown() override {
    Profiler::Disable();
    Profiler::SetAllocationCounter(nullptr);
  }
  TestEngine t;
};

TEST_F(ProfilerFrames, RecordsNothingUntilEnabled) {
  t.Frames(3);
  EXPECT_EQ(Profiler::Active(), nullptr);
  Profiler& p = Profiler::Enable();
  t.Frames(4);
  EXPECT_EQ(p.Summarize().steadyFrames, 4);
  Profiler::Disable();
  t.Frames(2);
  EXPECT_EQ(Profiler::Enable().Summarize().steadyFrames, 0) << "disabling drops what was recorded";
}

TEST_F(ProfilerFrames, CountsPhasesComponentTypesAndAllocationsOfSteadyFrames) {
  Profiler& p = Profiler::Enable();
  t.Frames(10);
  const Profiler::Summary s = p.Summarize();
  EXPECT_EQ(s.steadyFrames, 10);
  EXPECT_EQ(s.loadFrames, 0);
  EXPECT_DOUBLE_EQ(s.allocsPerSteadyFrame, 2);
  // An average of 2 could hide uneven frames; a maximum of 2 as well rules that out.
  EXPECT_EQ(s.maxAllocsInASteadyFrame, 2);
  ASSERT_EQ(s.phases.size(), static_cast<std::size_t>(FramePhase::kCount));
  for (std::size_t i = 0; i < s.phases.size(); ++i) {
    EXPECT_EQ(s.phases[i].name, FramePhaseName(static_cast<FramePhase>(i)));
    EXPECT_DOUBLE_EQ(s.phases[i].allocsPerFrame, i == static_cast<std::size_t>(FramePhase::Update) ? 2 : 0)
        << s.phases[i].name;
  }
  double shares = 0;
  for (const auto& f : s.phases) shares += f.share;
  EXPECT_LE(shares, 1.0 + 1e-9) << "phases lie inside the frame";
  std::vector<std::string> types;
  for (const auto& f : s.components) types.push_back(f.name);
  EXPECT_EQ(std::count(types.begin(), types.end(), "Allocator"), 1);
  EXPECT_EQ(std::count(types.begin(), types.end(), "Idler"), 1) << "two of a type are one row";
  const std::string report = p.Report();
  for (const char* expected : {"10 steady frames", "updates", "late streams", "Allocator", "Idler", "allocs/frame"})
    EXPECT_NE(report.find(expected), std::string::npos) << expected << " in\n" << report;
}

TEST_F(ProfilerFrames, APhaseTimedInsideAnotherCountsForItselfOnly) {
  GameObject::Create("N")->AddComponent<NestedAnimation>();
  Profiler& p = Profiler::Enable();
  t.Frames(5);
  const Profiler::Summary s = p.Summarize();
  // The update phase sees 2 + 3 allocations while it runs, and must report 2 once the nested three
  // are taken out.
  const auto& update = s.phases[static_cast<std::size_t>(FramePhase::Update)];
  const auto& animation = s.phases[static_cast<std::size_t>(FramePhase::Animation)];
  EXPECT_DOUBLE_EQ(update.allocsPerFrame, 2) << "the nested phase's allocations are not the update's";
  EXPECT_DOUBLE_EQ(animation.allocsPerFrame, 3);
  EXPECT_GE(animation.meanUs, 200);
  EXPECT_LT(update.meanUs, animation.meanUs) << "the nested phase's time is not the update's";
  double shares = 0;
  for (const auto& f : s.phases) shares += f.share;
  EXPECT_LE(shares, 1.0 + 1e-9) << "nothing is counted twice";
  EXPECT_NE(p.Report().find("animation"), std::string::npos);
}

TEST_F(ProfilerFrames, AFrameInWhichASceneArrivesCountsApart) {
  Profiler& p = Profiler::Enable();
  t.Frames(5);
  t->scenes().LoadSceneAsync("core_good", LoadSceneMode::Additive);
  t.Frames(1);
  // The scene must arrive in exactly this one frame, or the split of 11 frames into 10 steady and
  // 1 loading would not hold.
  ASSERT_NE(t->scenes().GetSceneByName("core_good"), nullptr);
  t.Frames(5);
  const Profiler::Summary s = p.Summarize();
  EXPECT_EQ(s.steadyFrames, 10);
  EXPECT_EQ(s.loadFrames, 1);
  EXPECT_GT(s.loadMaxUs, 0);
  EXPECT_NE(p.Report().find("1 frames with a scene arriving"), std::string::npos);
}

TEST_F(ProfilerFrames, TheGraphHoldsTheLastFramesOnly) {
  Profiler& p = Profiler::Enable();
  std::array<float, Profiler::kGraphFrames> graph{};
  // Starts at a value no call should give, so the 0 below proves that count was written.
  int count = -1;
  p.RecentFrames(graph, count);
  EXPECT_EQ(count, 0);
  t.Frames(Profiler::kGraphFrames + 7);
  p.RecentFrames(graph, count);
  EXPECT_EQ(count, Profiler::kGraphFrames);
  // The array began as zeros, so a positive time in each slot shows that all were filled.
  for (float us : graph) EXPECT_GT(us, 0.0f);
}

}  // namespace
}  // namespace engine
