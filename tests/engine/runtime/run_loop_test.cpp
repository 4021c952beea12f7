// The windowed frame loop given fixed frame lengths (a replay in a window): each frame runs
// for its recorded length whatever the clock says, and the loop waits out the rest.
#include <gtest/gtest.h>

#include "engine/platform/headless_platform.hpp"
#include "engine/runtime/run_loop.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

TEST(RunLoop, FixedFrameLengthsReplaceTheClockAndArePacedInRealTime) {
  TestEngine t;
  HeadlessPlatform platform;
  std::vector<std::int64_t> asked;
  LoopOptions loop;
  loop.frames = 5;
  loop.frameTime = [&](std::int64_t frame) {
    asked.push_back(frame);
    return frame == 3 ? 0.05f : 0.01f;  // one recorded frame ran long
  };
  platform.Advance(100.0);  // a clock far from zero must not leak into the frames
  EXPECT_EQ(RunLoop(*t, platform, loop), 0);
  EXPECT_EQ(asked, (std::vector<std::int64_t>{1, 2, 3, 4, 5})) << "asked by the frame about to run";
  EXPECT_NEAR(t->time().unscaledTime(), 0.09, 1e-6);
  EXPECT_NEAR(platform.Now(), 100.09, 1e-6) << "the loop waited each frame's length";
  EXPECT_EQ(platform.presented(), 5);
}

}  // namespace
}  // namespace engine
