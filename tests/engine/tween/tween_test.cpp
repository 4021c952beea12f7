// Timing of tweens: start frame, ease, delay, loops, speed, kill, time scale, lifetime.
#include "engine/tween/tween.hpp"

#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "tests/engine/tween/tween_fixture.hpp"

namespace engine {
namespace {

// One second in frames of 0.25 s is four steps, hence four updates. The three extra frames would
// reveal a further update or a second completion.
TEST_F(TweenTest, PlaysOverItsDurationAndCompletesOnce) {
  int updates = 0, completes = 0;
  Tween t = tween::Move(tr(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { ++updates; }).OnComplete([&] {
    ++completes;
  });
  EXPECT_TRUE(t.IsActive());
  Frames(2);
  EXPECT_NEAR(X(), 0.5f, 1e-6f);
  EXPECT_TRUE(t.IsPlaying());
  Frames(2);
  EXPECT_EQ(X(), 1.0f);
  EXPECT_FALSE(t.IsActive());
  Frames(3);
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(ActiveTweens(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadratic) {
  Tween t = tween::Move(tr(), {1, 0, 0}, 1.0f);
  Frames(2);
  // Half way, out-quadratic gives 1 - 0.5 * 0.5 = 0.75, where a linear ease would give 0.5.
  EXPECT_NEAR(X(), 0.75f, 1e-6f);
  t.SetEase(Ease::Unset);  // unset stands for the default too
  Frames(1);
  // The ease was set again in mid-play without restarting the tween: the third frame stands at
  // 0.75 of the duration, which gives 0.9375.
  EXPECT_NEAR(X(), 1.0f - 0.25f * 0.25f, 1e-6f);
}

// Records, at the end of each frame, where the object stood.
struct Recorder : Component {
  // Followed without a null check in every LateUpdate, so it has to be set before the first frame.
  std::vector<float>* xs = nullptr;
  std::function<void()> onFirstUpdate;
  void Update() override {
    // The function is taken out of the field before it is called, so it runs in one update only.
    if (onFirstUpdate) std::exchange(onFirstUpdate, nullptr)();
  }
  void LateUpdate() override { xs->push_back(transform().position().x); }
};

TEST_F(TweenTest, TweenMadeDuringAFrameFirstStepsInTheNextFrame) {
  std::vector<float> xs;
  auto* rec = go->AddComponent<Recorder>();
  rec->xs = &xs;
  // Made in an update: nothing moves in that frame, one frame time of motion in the next.
  rec->onFirstUpdate = [&] {
    tween::Move(tr(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
      // Made inside the tween phase: waits for the next frame as well.
      tween::Move(tr(), {0, 0, 0}, 1.0f).SetEase(Ease::Linear);
    });
  };
  Frames(7);
  // Frame 1 only makes the tween, and frames 2 to 5 carry it to 1. The way back is made as that
  // one completes in frame 5, so it first shows in frame 6.
  const std::vector<float> expected = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f};
  ASSERT_EQ(xs.size(), expected.size());
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-6f) << "frame " << i + 1;
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItEnds) {
  Tween t = tween::Move(tr(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(1);
  EXPECT_TRUE(t.IsActive());
  // A tween in its delay is active but not yet playing.
  EXPECT_FALSE(t.IsPlaying());
  tr().set_position({5, 0, 0});  // moved by someone else during the delay
  Frames(1);
  // The delay ends exactly with this frame and leaves no time to play, so x is still where it was
  // put.
  EXPECT_EQ(X(), 5.0f);
  Frames(2);
  // Half way from 5 to 10. A start read when the tween was made would give 5 here, half way from 0
  // to 10.
  EXPECT_NEAR(X(), 7.5f, 1e-5f);
  EXPECT_TRUE(t.IsPlaying());
  Frames(2);
  EXPECT_EQ(X(), 10.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DelayTimeLeftOverInAFrameCountsTowardsPlay) {
  // The first frame spends 0.1 s of its 0.25 s on the delay and plays the other 0.15 s.
  tween::Move(tr(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.1f);
  Frames(1);
  EXPECT_NEAR(X(), 0.15f, 1e-5f);
}

TEST_F(TweenTest, Loops) {
  struct Case {
    const char* name;
    LoopType type;
    // -1 loops without end, so such a tween never completes by itself.
    int loops;
    Ease ease;
    std::vector<std::pair<int, float>> samples;  // after that many frames, x
    bool activeAtEnd;
  };
  // A 1 s tween from x = 0 to 1; frames of 0.25 s.
  const Case cases[] = {
      {"restart", LoopType::Restart, 3, Ease::Linear, {{1, 0.25f}, {5, 0.25f}, {9, 0.25f}, {11, 0.75f}, {12, 1.0f}}, false},
      {"yoyo", LoopType::Yoyo, 3, Ease::Linear, {{1, 0.25f}, {5, 0.75f}, {9, 0.25f}, {12, 1.0f}}, false},
      {"yoyo ending backward", LoopType::Yoyo, 2, Ease::Linear, {{7, 0.25f}, {8, 0.0f}}, false},
      // The way back is the way out played in reverse, ease included.
      {"yoyo eased", LoopType::Yoyo, 2, Ease::InQuad, {{1, 0.0625f}, {5, 0.5625f}, {7, 0.0625f}}, true},
      {"incremental", LoopType::Incremental, 3, Ease::Linear, {{1, 0.25f}, {5, 1.25f}, {9, 2.25f}, {12, 3.0f}}, false},
      {"endless restart", LoopType::Restart, -1, Ease::Linear, {{41, 0.25f}}, true},
      {"endless yoyo", LoopType::Yoyo, -1, Ease::Linear, {{41, 0.25f}, {45, 0.75f}}, true},
      {"endless incremental", LoopType::Incremental, -1, Ease::Linear, {{41, 10.25f}, {81, 20.25f}}, true},
  };
  // Frame 5 is 1.25 s, a quarter into the second loop: restart gives 0.25, yoyo 0.75 on its way
  // back, incremental 1.25. The eased yoyo gives 0.75 * 0.75 = 0.5625 there; easing the way back
  // afresh would give 0.9375. Frame 45 of the endless yoyo is in the twelfth loop, again a way
  // back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Create and Move name no engine, so each case relies on them using this one, made last, and
    // not the fixture's.
    TestEngine e;
    GameObject* obj = GameObject::Create("looper");
    int completes = 0;
    Tween t = tween::Move(obj->transform(), {1, 0, 0}, 1.0f).SetEase(c.ease).SetLoops(c.loops, c.type).OnComplete([&] {
      ++completes;
    });
    int done = 0;
    for (auto [frames, x] : c.samples) {
      // Samples count frames from the start of the tween, so only the difference is run, and they
      // must be listed in rising order.
      e->Run(frames - done, kDt);
      done = frames;
      EXPECT_NEAR(obj->transform().position().x, x, 1e-4f) << "after " << frames << " frames";
    }
    EXPECT_EQ(t.IsActive(), c.activeAtEnd);
    EXPECT_EQ(completes, c.activeAtEnd ? 0 : 1);
  }
}

TEST_F(TweenTest, LastLoopEndsOnItsFrameNotOneLate) {
  // 60 frames of 1/60 s do not sum to exactly 1 in floats; the tween still ends on frame 60.
  Tween t = tween::Move(tr(), {1, 0, 0}, 1.0f).SetLoops(2, LoopType::Restart);
  // Two loops of 1 s make 120 frames. The tween must still be active one frame before that and
  // finished on it, whatever rounding the sum of the frame times has gathered.
  Frames(119, 1.0f / 60.0f);
  EXPECT_TRUE(t.IsActive());
  Frames(1, 1.0f / 60.0f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(X(), 1.0f);
}

TEST_F(TweenTest, SpeedBasedDurationComesFromTheDistance) {
  // With SetSpeedBased the last argument is units per second: 10 units at 5 per second take 2 s,
  // so four frames reach the middle.
  Tween t = tween::Move(tr(), {10, 0, 0}, 5.0f).SetSpeedBased().SetEase(Ease::Linear);
  Frames(4);
  EXPECT_FLOAT_EQ(t.Duration(), 2.0f);
  EXPECT_NEAR(X(), 5.0f, 1e-5f);
  Frames(4);
  EXPECT_FALSE(t.IsActive());

  // Already there: done on its first step.
  int completes = 0;
  // No distance means no duration, yet the completion callback must still run once.
  tween::Move(tr(), {10, 0, 0}, 5.0f).SetSpeedBased().OnComplete([&] { ++completes; });
  Frames(1);
  EXPECT_EQ(completes, 1);
}

// Distance over a speed of zero gives no usable duration, so the tween jumps to its end value and
// logs an error instead of hanging.
TEST_F(TweenTest, SpeedBasedWithoutAPositiveSpeedEndsAtOnceAndSaysWhy) {
  Tween t = tween::Move(tr(), {10, 0, 0}, 0.0f).SetSpeedBased();
  Frames(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(X(), 10.0f);
  EXPECT_TRUE(engine.log().Contains("expected a positive speed", LogLevel::Error));
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  struct Case {
    const char* name;
    bool complete;
    int loops;
    LoopType type;
    float delay;
    float expectedX;  // right after the kill
  };
  // Killed half way through the first loop of a 1 s linear tween to x = 1 (or, with the
  // delay, before it began).
  const Case cases[] = {
      {"where it stands", false, 1, LoopType::Restart, 0.0f, 0.5f},
      {"completing", true, 1, LoopType::Restart, 0.0f, 1.0f},
      {"completing all incremental loops", true, 3, LoopType::Incremental, 0.0f, 3.0f},
      {"completing an even yoyo", true, 2, LoopType::Yoyo, 0.0f, 0.0f},
      {"completing the current endless loop", true, -1, LoopType::Incremental, 0.0f, 1.0f},
      {"completing before the delay ended", true, 1, LoopType::Restart, 5.0f, 1.0f},
      {"before the delay ended", false, 1, LoopType::Restart, 5.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine e;
    GameObject* obj = GameObject::Create("killed");
    int completes = 0;
    Tween t = tween::Move(obj->transform(), {1, 0, 0}, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .SetDelay(c.delay)
                  .OnComplete([&] { ++completes; });
    // Two frames are 0.5 s: half of the first loop, or a tenth of the 5 s delay.
    e->Run(2, kDt);
    t.Kill(c.complete);
    EXPECT_NEAR(obj->transform().position().x, c.expectedX, 1e-5f);
    EXPECT_FALSE(t.IsActive());
    // 7.5 s outlasts every finite case, including the 5 s delay with its 1 s tween, so a tween
    // that survived the kill would show.
    e->Run(30, kDt);
    EXPECT_NEAR(obj->transform().position().x, c.expectedX, 1e-5f) << "moved after the kill";
    EXPECT_EQ(completes, c.complete ? 1 : 0);
    t.Kill(true);  // a second kill does nothing
    EXPECT_EQ(completes, c.complete ? 1 : 0);
  }
}

TEST_F(TweenTest, KillAllByTargetLeavesOtherTargetsAlone) {
  GameObject* other = GameObject::Create("other");
  Tween move = tween::Move(tr(), {1, 0, 0}, 1.0f);
  Tween turn = tween::Rotate(tr(), Vector3{0, 90, 0}, 1.0f);
  Tween elsewhere = tween::Move(other->transform(), {1, 0, 0}, 1.0f);
  float value = 0;
  // A value tween drives no object by itself; SetTarget is what lets KillAll find it by this
  // transform.
  Tween linked = tween::Float([] { return 0.0f; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetTarget(other->transform());
  Frames(1);
  EXPECT_EQ(tween::KillAll(tr()), 2);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(turn.IsActive());
  EXPECT_TRUE(elsewhere.IsActive());
  EXPECT_EQ(tween::KillAll(*other), 0);  // the object is not the transform
  // Ends both elsewhere and linked, and passing true carries each to its end value first.
  EXPECT_EQ(tween::KillAll(other->transform(), true), 2);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(other->transform().position().x, 1.0f);
}

TEST_F(TweenTest, TimeScaleZeroHoldsTweensAndDelays) {
  Tween moving = tween::Move(tr(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
  float value = 0;
  Tween waiting = tween::Float([] { return 0.0f; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetDelay(0.5f);
  // This frame uses up 0.25 s of the second tween's delay, which the pause must keep.
  Frames(1);
  engine->time().SetTimeScale(0);
  Frames(20);
  EXPECT_NEAR(X(), 0.25f, 1e-6f);
  EXPECT_EQ(value, 0.0f);
  EXPECT_FALSE(waiting.IsPlaying());
  engine->time().SetTimeScale(0.5f);
  // Two frames at half speed add 0.25 s: the first tween gets to 0.5 s, and the second one's delay
  // reaches exactly 0.5 s.
  Frames(2);  // 0.25 s of game time
  EXPECT_NEAR(X(), 0.5f, 1e-6f);
  EXPECT_TRUE(waiting.IsPlaying());
  EXPECT_TRUE(moving.IsActive());
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
  int calls = 0;
  // Both callbacks raise the same counter, so the 2 expected below means one update in each of two
  // frames and no completion.
  Tween move = tween::Move(tr(), {1, 0, 0}, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  float value = 0;
  Tween linked = tween::Float([] { return 0.0f; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetTarget(*go);
  Frames(1);
  Destroy(go);
  Frames(1);  // destroyed at the end of this frame; the tweens still step in it
  const int callsAtDestroy = calls;
  const float valueAtDestroy = value;
  EXPECT_EQ(callsAtDestroy, 2);
  // Long enough for both 1 s tweens to have finished had they outlived their target.
  Frames(10);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_EQ(calls, callsAtDestroy);
  EXPECT_EQ(value, valueAtDestroy);
  EXPECT_EQ(ActiveTweens(), 0u);
  move.Kill(true);  // completing a dead tween runs nothing
  EXPECT_EQ(calls, callsAtDestroy);
}

// The callback owns the handle, the handle owns the tween's core, and the core stores the
// callback. That ring would never be freed unless a kill lets go of the callbacks.
TEST_F(TweenTest, CallbacksThatHoldTheirOwnHandleDoNotKeepAKilledTweenAlive) {
  auto handle = std::make_shared<Tween>();
  *handle = tween::Move(tr(), {1, 0, 0}, 1.0f).OnComplete([handle] { handle->SetDelay(0); });
  // Watches the core without owning it, so it expires only when nobody else holds on.
  std::weak_ptr<detail::TweenCore> weak = handle->core();
  Frames(1);
  handle->Kill();
  Frames(1);
  handle.reset();
  EXPECT_TRUE(weak.expired());
}

TEST_F(TweenTest, EaseNumberOutsideTheListIsReportedAndUsesTheDefault) {
  tween::Move(tr(), {1, 0, 0}, 1.0f).SetEase(static_cast<Ease>(40));
  // The report comes from SetEase itself, before any frame has run.
  EXPECT_TRUE(engine.log().Contains("tween ease 40 is not in the list of eases", LogLevel::Error));
  Frames(2);
  EXPECT_NEAR(X(), 0.75f, 1e-6f);
}

TEST_F(TweenTest, EmptyHandleIgnoresEverything) {
  Tween none;
  // A default-made handle has no tween behind it, yet the setters must still return something the
  // chain can go on with.
  none.SetEase(Ease::Linear).SetDelay(1).SetLoops(2).OnComplete([] {}).Kill(true);
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(static_cast<bool>(none));
}

}  // namespace
}  // namespace engine
