/*
 * Advances a tween through its delay and loops to its end. Step consumes frame time, and Kill can
 * cut the run short; both use Begin, which captures the start and fixes the duration, and Finish,
 * which applies the end position before the callbacks. Tween is a thin handle over the shared
 * logic, and its calls do nothing when it has no core.
 */
#include "engine/tween/tween.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/reflect.hpp"

namespace engine {
namespace detail {

namespace {
// Frame times summed in floats land a hair short of a round duration (60 x 1/60).
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

TweenCore::TweenCore(float durationOrSpeed_, Object* target) : durationOrSpeed(durationOrSpeed_) {
  createdFrame_ = Engine::HasCurrent() ? Engine::Get().time().frameCount() : 0;
  SetTarget(target);
}

void TweenCore::SetTarget(Object* target) {
  target_.reset(target);
  hasTarget_ = target != nullptr;
}

void TweenCore::ReleaseCallbacks() {
  onUpdate = nullptr;
  onComplete = nullptr;
}

bool TweenCore::Begin() {
  state_ = State::Playing;
  if (!Capture()) {
    Die();
    return false;
  }
  if (!speedBased) {
    duration_ = std::max(0.0f, durationOrSpeed);
  } else if (durationOrSpeed > 0.0f) {
    // A distance of 10 at speed 4 lasts 2.5 seconds.
    duration_ = Distance() / durationOrSpeed;
  } else {
    Log::Error(fmt::format("speed-based tween was given a speed of {}: expected a positive speed, so it ends at once",
                           durationOrSpeed),
               target_.get());
    duration_ = 0.0f;
  }
  return true;
}

void TweenCore::NextLoop() {
  ++loop_;
  if (loopType == LoopType::Incremental) Shift();
}

bool TweenCore::ApplyAt(float position) {
  if (!Apply(Evaluate(ease, backward() ? 1.0f - position : position))) {
    Die();
    return false;
  }
  return true;
}

void TweenCore::Finish() {
  if (!ApplyAt(1.0f)) return;
  state_ = State::Completed;
  if (onUpdate) onUpdate();
  if (onComplete) {
    // Moved to a local so the function stays alive while it runs, even if it replaces or releases
    // onComplete.
    auto fn = std::move(onComplete);
    onComplete = nullptr;
    fn();
  }
}

bool TweenCore::Step(float dt) {
  if (!active()) return false;
  if (TargetGone()) {
    Die();
    return false;
  }
  if (state_ == State::Waiting) {
    waited_ += dt;
    if (waited_ + kTimeEpsilon < delay) return true;
    // Time beyond the delay is played, not lost: a delay of 0.5 with 0.51 waited starts 0.01 in.
    dt = std::max(0.0f, waited_ - delay);
    if (!Begin()) return false;
  }
  elapsed_ += dt;
  bool emptyLoopEnded = false;
  while (elapsed_ + kTimeEpsilon >= duration_) {
    if (lastLoop()) {
      Finish();
      return false;
    }
    if (duration_ <= 0.0f) {
      // An endless tween of no length plays one loop per step rather than hang the frame.
      emptyLoopEnded = true;
      break;
    }
    // One long step may cross several loops: with a duration of 0.5, elapsed 1.2 becomes 0.7, then
    // 0.2. The clamp is for a loop ended by the epsilon, where the difference is slightly
    // negative.
    elapsed_ = std::max(0.0f, elapsed_ - duration_);
    NextLoop();
  }
  // The flag also keeps a zero duration out of the division.
  if (!ApplyAt(emptyLoopEnded ? 1.0f : elapsed_ / duration_)) return false;
  if (emptyLoopEnded) {
    NextLoop();
    elapsed_ = 0.0f;
  }
  if (onUpdate) onUpdate();
  // Asked again because onUpdate may have killed the tween.
  return active();
}

void TweenCore::Kill(bool complete) {
  if (!active()) return;
  if (!complete || TargetGone()) {
    Die();
    return;
  }
  // Completing early begins a waiting tween, then counts off the remaining loops without applying
  // them, so direction and incremental shifts match a full run. An endless tween just ends its
  // current loop.
  if (state_ == State::Waiting && !Begin()) return;
  while (loops >= 0 && !lastLoop()) NextLoop();
  Finish();
}

}  // namespace detail

Tween& Tween::SetEase(Ease ease) {
  if (!core_) return *this;
  if (!IsValidEase(ease)) {
    Log::Error(fmt::format("tween ease {} is not in the list of eases: expected 0 to {}; using out-quadratic",
                           static_cast<int>(ease), kEaseCount - 1));
    ease = kDefaultEase;
  }
  core_->ease = ease == Ease::Unset ? kDefaultEase : ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (!core_) return *this;
  // Any negative count means endless, and 0 is raised to 1.
  core_->loops = loops < 0 ? -1 : std::max(1, loops);
  core_->loopType = type;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (core_) core_->relative = relative;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  if (core_) core_->speedBased = speedBased;
  return *this;
}

Tween& Tween::SetTarget(Object& target) {
  if (core_) core_->SetTarget(&target);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (core_) core_->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (core_) core_->onComplete = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}

bool Tween::IsActive() const { return core_ && core_->active(); }
bool Tween::IsPlaying() const { return core_ && core_->playing(); }
float Tween::Duration() const { return core_ ? core_->duration() : 0.0f; }

ENGINE_REFLECT_ENUM(LoopType, {{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}});

}  // namespace engine
