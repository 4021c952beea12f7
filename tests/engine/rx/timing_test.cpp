/*
 * Pins down when the rx streams deliver, by stepping a TestEngine frame by frame and comparing
 * what the callbacks recorded. Timers and delays follow scaled game time, per-frame streams follow
 * frames, and a Subject calls its listeners inside OnNext. The callbacks write to locals by
 * reference, so each expectation reads the state right after the frame or raise before it.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/frame_streams.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

TEST(RxTiming, ZeroTimerFiresOnTheNextFrameNeverInsideTheCall) {
  TestEngine t;
  int fired = 0;
  t->Frame(1.0f / 60);
  rx::timer(0).Subscribe([&](const rx::Unit&) { ++fired; });
  // No frame has run since Subscribe, so a timer firing inside the call would already show 1 here.
  EXPECT_EQ(fired, 0);
  t.Frames(1);
  EXPECT_EQ(fired, 1);
  t.Frames(5);
  EXPECT_EQ(fired, 1);
}

// The inner timer is created while timers are being fired. Were it served in that same pass, both
// entries would hold the same frame number, and a timer that keeps restarting itself could hold up
// the frame for good.
TEST(RxTiming, ZeroTimerStartedInsideATimerWaitsAFrame) {
  TestEngine t;
  std::vector<std::int64_t> frames;
  rx::timer(0).Subscribe([&](const rx::Unit&) {
    frames.push_back(t->time().frameCount());
    rx::timer(0).Subscribe([&](const rx::Unit&) { frames.push_back(t->time().frameCount()); });
  });
  t.Frames(3);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST(RxTiming, TimeScaleStretchesTimersButNotFrameStreams) {
  struct Case {
    float scale;
    double seconds;
    int framesUntilFired;  // at 60 frames per second
  };
  // A timer of 1.5 s needs 90 frames of 1/60 s. At scale 0.5 each frame adds only 1/120 s, which
  // makes 180, and at scale 2 it adds 1/30 s, which makes 45.
  const Case cases[] = {{1.0f, 1.5, 90}, {0.5f, 1.5, 180}, {2.0f, 1.5, 45}};
  for (const Case& c : cases) {
    TestEngine t;
    t->time().SetTimeScale(c.scale);
    int fired = -1;
    int frame = 0;
    rx::timer(c.seconds).Subscribe([&](const rx::Unit&) { fired = frame; });
    // The counter is set before the frame runs, so the callback stores a count from 1. The cap of
    // 400 lies well above the longest case, 180, and turns a timer that never fires into a failure
    // instead of a hang.
    for (frame = 1; frame <= 400 && fired < 0; ++frame) t->Frame(1.0f / 60);
    EXPECT_EQ(fired, c.framesUntilFired) << "scale " << c.scale;
  }
}

TEST(RxTiming, TimeScaleZeroHoldsTimersAndDelaysButNotPerFrameStreams) {
  TestEngine t;
  t->time().SetTimeScale(0);
  int timer = 0, ticks = 0, late = 0, delayed = 0;
  rx::timer(0.1).Subscribe([&](const rx::Unit&) { ++timer; });
  rx::every_update().Subscribe([&](const rx::Unit&) { ++ticks; });
  rx::every_late_update().Subscribe([&](const rx::Unit&) { ++late; });
  rx::Subject<int> s;
  s.AsObservable().delay(0.1).Subscribe([&](const int&) { ++delayed; });
  s.OnNext(1);
  t.Frames(120);
  EXPECT_EQ(timer, 0);
  EXPECT_EQ(delayed, 0);
  EXPECT_EQ(ticks, 120);
  EXPECT_EQ(late, 120);
  t->time().SetTimeScale(1);
  // At 60 frames a second 0.1 s is six frames; the seventh leaves room for rounding.
  t.Frames(7);
  EXPECT_EQ(timer, 1);
  EXPECT_EQ(delayed, 1);
}

TEST(RxTiming, ObserveValueReportsCurrentThenEachChangeOncePerFrame) {
  TestEngine t;
  int value = 3;
  std::vector<int> seen;
  auto d = rx::observe_every_value_changed<int>([&] { return value; }).Subscribe([&](const int& v) { seen.push_back(v); });
  // The current value arrives during Subscribe, before any frame.
  EXPECT_EQ(seen, (std::vector<int>{3}));
  value = 4;
  value = 5;  // two writes in one frame: one report of the latest
  t.Frames(1);
  t.Frames(1);
  EXPECT_EQ(seen, (std::vector<int>{3, 5}));
  d.Dispose();
  value = 6;
  t.Frames(1);
  EXPECT_EQ(seen, (std::vector<int>{3, 5}));
}

TEST(RxOperators, WhereSelectFirstTakeUntilSkipUntilMerge) {
  TestEngine t;
  rx::Subject<int> a, b;
  rx::Subject<rx::Unit> gate;
  std::vector<int> where, first, until, skip, merged;
  bool firstDone = false, untilDone = false;
  a.AsObservable().where([](const int& v) { return v % 2 == 0; }).select([](const int& v) { return v * 10; })
      .Subscribe([&](const int& v) { where.push_back(v); });
  // 1 fails the predicate and 2 completes the stream, so 4 is not reported although it would pass.
  a.AsObservable().first([](const int& v) { return v > 1; }).Subscribe([&](const int& v) { first.push_back(v); },
                                                                       [&] { firstDone = true; });
  a.AsObservable().take_until(gate.AsObservable()).Subscribe([&](const int& v) { until.push_back(v); },
                                                             [&] { untilDone = true; });
  a.AsObservable().skip_until(gate.AsObservable()).Subscribe([&](const int& v) { skip.push_back(v); });
  rx::merge(a.AsObservable(), b.AsObservable()).Subscribe([&](const int& v) { merged.push_back(v); });
  a.OnNext(1);
  a.OnNext(2);
  b.OnNext(7);
  // One raise closes take_until and opens skip_until, so the two split the values of a without
  // overlap: 1, 2 and 3, 4.
  gate.OnNext({});
  a.OnNext(3);
  a.OnNext(4);
  EXPECT_EQ(where, (std::vector<int>{20, 40}));
  EXPECT_EQ(first, (std::vector<int>{2}));
  EXPECT_TRUE(firstDone);
  EXPECT_EQ(until, (std::vector<int>{1, 2}));
  EXPECT_TRUE(untilDone);
  EXPECT_EQ(skip, (std::vector<int>{3, 4}));
  EXPECT_EQ(merged, (std::vector<int>{1, 2, 7, 3, 4}));
}

TEST(RxSubject, SubscribersAddedOrRemovedDuringARaise) {
  rx::Subject<int> s;
  std::vector<std::string> log;
  // Declared before the first listener, which captures it by reference, and filled in before the
  // first raise.
  rx::Disposable second;
  s.Subscribe([&](const int& v) {
    log.push_back("first " + std::to_string(v));
    second.Dispose();  // removal during a raise takes effect at once
    // A listener added during a raise waits for the next one. That is why "late 1" is missing and
    // "late 2" appears once, from the listener added by the first raise.
    s.Subscribe([&](const int& w) { log.push_back("late " + std::to_string(w)); });
  });
  second = s.Subscribe([&](const int& v) { log.push_back("second " + std::to_string(v)); });
  s.OnNext(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first 1"}));
  log.clear();
  s.OnNext(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first 2", "late 2"}));
}

}  // namespace
}  // namespace engine
