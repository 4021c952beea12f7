#pragma once
// A tween: a value driven from where it stands to an end value over a duration of scaled
// game time, with an ease, a delay, loops and callbacks. `Tween` is a shared handle; the
// tween system keeps a tween alive while it plays, so dropping the handle does not stop it.
//
// Timing rules:
// - A tween made during a frame takes its first step in the tween phase of the next frame,
//   never in the frame that made it (as with timers). Until then it changes nothing.
// - The start value is read, and a speed-based duration worked out, when the delay has run
//   out, so whatever moves the target before that is respected.
// - Settings that shape the start (delay, relative, speed-based) count only when made before
//   the first step; ease, loops and callbacks may change at any time.
// - A tween whose target was destroyed dies quietly: no more changes, no callbacks.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/ease.hpp"

namespace engine {

enum class LoopType : std::int32_t {
  Restart = 0,      // each loop starts again from the start value
  Yoyo = 1,         // loops play forward and backward alternately
  Incremental = 2,  // each loop continues from where the last one ended
};

namespace detail {

// Timing, loops and callbacks of one tween; the kinds supply the values.
class TweenCore {
 public:
  enum class State : std::uint8_t { Waiting, Playing, Completed, Killed };

  virtual ~TweenCore() = default;

  // One step of `dt` seconds. Returns false once the tween is over.
  bool Step(float dt);
  void Kill(bool complete);

  bool active() const { return state_ == State::Waiting || state_ == State::Playing; }
  bool playing() const { return state_ == State::Playing; }
  State state() const { return state_; }
  std::int64_t createdFrame() const { return createdFrame_; }
  bool HasTarget(const Object& target) const { return hasTarget_ && target_.get() == &target; }
  void SetTarget(Object* target);
  // Drops the callbacks (and whatever they hold) once the tween is out of the system.
  void ReleaseCallbacks();

  // Settings.
  Ease ease = kDefaultEase;
  float delay = 0.0f;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool speedBased = false;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  // Duration in seconds, or speed in units per second when speed-based.
  float durationOrSpeed = 0.0f;
  float duration() const { return duration_; }

 protected:
  TweenCore(float durationOrSpeed, Object* target);
  // Reads the start value and works out the end value; false when the target is gone.
  virtual bool Capture() = 0;
  // Sets the target to the eased position between start (0) and end (1) of this loop.
  virtual bool Apply(float eased) = 0;
  // How far the tween travels in one loop, for speed-based durations.
  virtual float Distance() const = 0;
  // Moves start and end on by one loop's change (incremental loops).
  virtual void Shift() = 0;

 private:
  bool TargetGone() const { return hasTarget_ && !target_; }
  bool Begin();
  bool backward() const { return loopType == LoopType::Yoyo && (loop_ % 2) == 1; }
  bool lastLoop() const { return loops >= 0 && loop_ + 1 >= (loops < 1 ? 1 : loops); }
  void NextLoop();
  bool ApplyAt(float position);  // position in the current loop, 0..1 of its time
  void Finish();
  void Die() { state_ = State::Killed; }

  Handle<Object> target_;
  bool hasTarget_ = false;
  State state_ = State::Waiting;
  std::int64_t createdFrame_ = 0;
  float waited_ = 0.0f;
  float elapsed_ = 0.0f;
  float duration_ = 0.0f;
  int loop_ = 0;
};

}  // namespace detail

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // Unset gives the default ease (out-quadratic); a number outside the list is logged and
  // gives the default too.
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // Plays `loops` times in all; 0 counts as 1 and any negative number (-1) means without
  // end. Completion comes after the last loop, so an endless tween completes only by Kill(true).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // The duration argument is a speed in units (or degrees) per second.
  Tween& SetSpeedBased(bool speedBased = true);
  // Binds the tween to an object's lifetime and makes it one of that object's tweens for
  // KillAll. Transform tweens are bound to their transform already.
  Tween& SetTarget(Object& target);
  // Called after each step that changed the value.
  Tween& OnUpdate(std::function<void()> fn);
  // Called once after the last loop, or by Kill(true).
  Tween& OnComplete(std::function<void()> fn);

  // Stops the tween. With `complete` the target jumps to its end (the end of the last loop,
  // or of the current one when endless) and the completion callback runs.
  void Kill(bool complete = false);
  // Not yet completed or killed (waiting for its first step or delay included).
  bool IsActive() const;
  // Active and past its delay: changing its target each step.
  bool IsPlaying() const;
  // Seconds per loop; known once the tween has started (speed-based tweens work it out then).
  float Duration() const;

  explicit operator bool() const { return core_ != nullptr; }
  bool operator==(const Tween& other) const { return core_ == other.core_; }
  const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

 private:
  std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine
