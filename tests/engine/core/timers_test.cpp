// The engine's timers as their handles see them: a handle ends when its timer is disposed
// or has run, a handle never reaches a later timer that reused its room, and a handle may
// outlive the engine.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

TEST(Timers, AHandleEndsWhenItsTimerHasRunOrIsDisposed) {
  TestEngine engine;
  int ran = 0;
  rx::Disposable runs = engine->Schedule(0.05, [&ran] { ++ran; });
  rx::Disposable cancelled = engine->Schedule(0.05, [&ran] { ran += 100; });
  EXPECT_TRUE(runs);
  EXPECT_FALSE(runs.disposed());
  cancelled.Dispose();
  EXPECT_TRUE(cancelled.disposed());
  engine.Seconds(0.2);
  EXPECT_EQ(ran, 1);
  // A holder that keeps a handle per event drops the ones that are over.
  EXPECT_TRUE(runs.disposed());
  EXPECT_EQ(engine->pendingTimers(), 0u);
}

TEST(Timers, AnOldHandleDoesNotReachTheTimerThatTookItsPlace) {
  TestEngine engine;
  std::vector<int> ran;
  rx::Disposable first = engine->Schedule(0, [&ran] { ran.push_back(1); });
  engine.Frames(2);
  ASSERT_EQ(ran, std::vector<int>{1});
  rx::Disposable second = engine->Schedule(0, [&ran] { ran.push_back(2); });
  first.Dispose();
  EXPECT_FALSE(second.disposed());
  engine.Frames(2);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(Timers, ACallbackMaySchedulePastTheRoomKeptAndDisposeItself) {
  TestEngine engine;
  const int many = static_cast<int>(Engine::kReservedTimers) * 2;
  int ran = 0;
  rx::Disposable self;
  self = engine->Schedule(0, [&] {
    self.Dispose();  // its own handle, while it runs: nothing else ends
    for (int i = 0; i < many; ++i) engine->Schedule(0.01 * (many - i), [&ran] { ++ran; });
  });
  engine.Seconds(0.2 + 0.01 * many);
  EXPECT_EQ(ran, many);
}

TEST(Timers, AHandleMayOutliveTheEngineAndWhatTheCallbackHeld) {
  auto held = std::make_shared<int>(0);
  rx::Disposable handle;
  {
    TestEngine engine;
    handle = engine->Schedule(10, [held] { ++*held; });
    EXPECT_EQ(held.use_count(), 2);
  }
  EXPECT_EQ(held.use_count(), 1) << "the callback's captures outlived the engine";
  EXPECT_TRUE(handle.disposed());
  handle.Dispose();
  EXPECT_EQ(*held, 0);
}

}  // namespace
}  // namespace engine
