// The frame loop one step at a time, as a browser drives it: real frame times from the
// platform's clock, nothing while the platform is suspended (a hidden page), no jump when
// it comes back, and the frame count limit.
#include <gtest/gtest.h>

#include "engine/platform/platform.hpp"
#include "engine/runtime/run_loop.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

// A clock the test moves; suspension as a page's visibility would set it.
class SteppedPlatform final : public Platform {
 public:
  bool hasGraphics() const override { return false; }
  Vector2 drawableSize() const override { return {540.0f, 960.0f}; }
  bool PumpEvents(Engine&) override { return true; }
  void Present() override {}
  bool focused() const override { return true; }
  bool suspended() const override { return suspended_; }
  double Now() const override { return now_; }
  void Sleep(double) override {}
  std::filesystem::path StorageDir() const override { return {}; }

  double now_ = 100.0;
  bool suspended_ = false;
};

TEST(FrameLoop, StepsTakeTheClocksTimeAndNothingWhileSuspended) {
  TestEngine eng;
  SteppedPlatform platform;
  FrameLoop loop(*eng, platform, {});
  ASSERT_TRUE(loop.Step());  // the first frame is a nominal 1/60 s
  platform.now_ += 0.05;
  ASSERT_TRUE(loop.Step());
  EXPECT_NEAR(eng->time().time(), 1.0 / 60.0 + 0.05, 1e-5);
  EXPECT_EQ(loop.frames(), 2);

  platform.suspended_ = true;
  const double before = eng->time().time();
  for (int i = 0; i < 5; ++i) {
    platform.now_ += 1.0;
    EXPECT_TRUE(loop.Step()) << "a suspended loop is still alive";
  }
  EXPECT_EQ(eng->time().time(), before);
  EXPECT_EQ(loop.frames(), 2);

  // Back after five seconds away: one ordinary frame, not five seconds (nor the 0.1 s cap).
  platform.suspended_ = false;
  platform.now_ += 1.0;
  ASSERT_TRUE(loop.Step());
  EXPECT_NEAR(eng->time().time() - before, 1.0 / 60.0, 1e-5);
  platform.now_ += 0.02;
  ASSERT_TRUE(loop.Step());
  EXPECT_NEAR(eng->time().time() - before, 1.0 / 60.0 + 0.02, 1e-5);
}

TEST(FrameLoop, EndsAtItsFrameCountAndKeepsFixedFrameTimes) {
  TestEngine eng;
  SteppedPlatform platform;
  LoopOptions options;
  options.frames = 3;
  options.frameTime = [](std::int64_t) { return 0.25f; };
  FrameLoop loop(*eng, platform, options);
  EXPECT_TRUE(loop.Step());
  platform.now_ += 7.0;  // the clock's gap does not count with fixed frame times
  EXPECT_TRUE(loop.Step());
  EXPECT_FALSE(loop.Step()) << "the third frame is the last";
  EXPECT_FALSE(loop.Step()) << "nothing runs after the end";
  EXPECT_EQ(loop.frames(), 3);
  EXPECT_NEAR(eng->time().time(), 0.75, 1e-5);
}

}  // namespace
}  // namespace engine
