// A steady frame of a shipped level allocates nothing from the heap: each walkthrough is
// played with every allocation of the process counted by the frame profiler, and the
// phases named below must show none in any steady frame (one of them counts only what is
// not in a phase nested inside it). The events that allocated once
// (saves, analytics, timers, sounds, haptics, contacts, cone sweeps, path searches,
// carving, scene requests) all happen inside these walkthroughs.
//
// The counter replaces the program's operator new; it counts only, so the other tests of
// this program run as before.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.hpp"
#include "engine/core/log.hpp"
#include "engine/core/profiler.hpp"
#include "tools/playback/walkthrough_attempt.hpp"

namespace playback {
namespace {

const std::filesystem::path kContent = SNEAKLING_CONTENT_DIR;

std::vector<int> ShippedLevels() {
  std::vector<int> levels;
  for (int n = 1; std::filesystem::exists(kContent / "walkthroughs" / fmt::format("Level{}.json", n)); ++n)
    levels.push_back(n);
  return levels;
}

// The phases held to no allocation at all. Not yet here: input, starts, physics, timers,
// and tweens and navigation, where making a tween, asking for the level's scene, a saved
// key seen for the first time and a component's first kept subscription still allocate.
const std::vector<engine::FramePhase> kAllocationFree = {
    engine::FramePhase::Loads,       engine::FramePhase::FixedUpdate, engine::FramePhase::Update,
    engine::FramePhase::UpdateStreams, engine::FramePhase::Animation, engine::FramePhase::LateUpdate,
    engine::FramePhase::LateStreams, engine::FramePhase::Render,      engine::FramePhase::EndOfFrame,
};

class SteadyFrames : public ::testing::TestWithParam<int> {};

TEST_P(SteadyFrames, AllocateNothingInTheirWalkthrough) {
  const int level = GetParam();
  engine::Log::SetEcho(false);
  const Walkthrough walkthrough = LoadWalkthrough(kContent / "walkthroughs" / fmt::format("Level{}.json", level));
  AttemptOptions options;
  options.contentDir = kContent;
  options.level = level;
  engine::Profiler::SetAllocationCounter(&bench::Allocations);
  engine::Profiler& profiler = engine::Profiler::Enable();
  profiler.Clear();
  const AttemptResult r = PlayWalkthrough(options, walkthrough);
  const engine::Profiler::Summary s = profiler.Summarize();
  const std::string report = profiler.Report();
  engine::Profiler::Disable();
  engine::Profiler::SetAllocationCounter(nullptr);
  ASSERT_EQ(r.outcome, AttemptResult::Outcome::Won) << DescribeResult(r);
  ASSERT_GT(s.steadyFrames, 100) << "Level" << level << ": too few steady frames to say anything";
  for (engine::FramePhase phase : kAllocationFree) {
    const std::string name = engine::FramePhaseName(phase);
    for (const engine::Profiler::Figure& f : s.phases) {
      if (f.name != name) continue;
      EXPECT_EQ(f.allocsPerFrame, 0.0)
            << "Level" << level << ": the " << name << " phase allocates " << f.allocsPerFrame
            << " times per steady frame, expected none (SNEAKLING_ALLOC_TRACE in bench_level_frame shows where)\n"
            << report;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SteadyFrames, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<int>& level) { return fmt::format("Level{}", level.param); });

}  // namespace
}  // namespace playback
