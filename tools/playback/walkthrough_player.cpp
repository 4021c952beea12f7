/*
 * Turns a list of steps into finger input, one engine frame at a time. Tick begins the current
 * step if it is new, then asks RunStep whether it is over; step_, begun_ and stepStarted_ keep the
 * place between frames. Once state_ is Done or Failed, Tick does nothing more. The constructor
 * registers Tick with the engine and the destructor removes it, so the engine must outlive the
 * player.
 */
#include "tools/playback/walkthrough_player.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "game/player/player.hpp"

namespace playback {

namespace {
using Kind = WalkthroughStep::Kind;

float PlanarDistance(const engine::Vector3& a, const engine::Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

WalkthroughPlayer::WalkthroughPlayer(engine::Engine& engine, Walkthrough walkthrough)
    : engine_(engine), walkthrough_(std::move(walkthrough)), autopilot_(engine) {
  system_ = engine_.AddSystem(engine::Phase::Input, kInputOrder, [this] { Tick(); });
}

WalkthroughPlayer::~WalkthroughPlayer() { Stop(); }

// May be called repeatedly: 0 means no system is registered, and the destructor calls this again.
void WalkthroughPlayer::Stop() {
  if (system_) engine_.RemoveSystem(system_);
  system_ = 0;
}

void WalkthroughPlayer::Tick() {
  if (state_ == State::Done || state_ == State::Failed) return;
  if (!baby_) {
    // A fresh baby (first load, or a reload of the persistent scene) starts from step one.
    Player* found = engine_.FindObjectOfType<Player>();
    if (!found || !found->IsLevelLoaded()) return;
    baby_.reset(found);
    state_ = State::Playing;
  }
  const engine::Vector3 at = baby_->transform().position();
  // Several steps can end in one frame, such as a move whose target is already in reach.
  while (step_ < walkthrough_.steps.size()) {
    if (!begun_) Begin(at);
    if (!RunStep(at)) return;
    ++step_;
    begun_ = false;
    if (state_ == State::Failed) return;
    // A tap is the whole frame's input: the touch facility sees the next step next frame.
    if (walkthrough_.steps[step_ - 1].kind == Kind::Touch) break;
  }
  if (step_ >= walkthrough_.steps.size()) state_ = State::Done;
}

void WalkthroughPlayer::Begin(const engine::Vector3& baby) {
  begun_ = true;
  stepStarted_ = engine_.time().unscaledTime();
  const WalkthroughStep& s = walkthrough_.steps[step_];
  switch (s.kind) {
    case Kind::Touch: autopilot_.Tap(autopilot_.anchor()); break;
    case Kind::Wait: autopilot_.Hold(); break;
    case Kind::Lift: autopilot_.Lift(); break;
    // Nothing to begin: RunStep steers afresh each frame, since the direction changes as the baby
    // moves.
    case Kind::Move: break;
  }
}

bool WalkthroughPlayer::RunStep(const engine::Vector3& baby) {
  const WalkthroughStep& s = walkthrough_.steps[step_];
  // Half a frame of slack: a wait of 1 s at 60 frames a second takes 60 frames, not 61.
  const double elapsed = engine_.time().unscaledTime() - stepStarted_ + engine_.time().unscaledDeltaTime() * 0.5;
  switch (s.kind) {
    case Kind::Touch: return true;
    case Kind::Wait:
    case Kind::Lift: return elapsed >= s.seconds;
    case Kind::Move:
      // Arrival is tested before the time-out, so reaching the point in the last frame counts.
      if (PlanarDistance(baby, s.to) <= s.within) return true;
      if (elapsed >= s.seconds) {
        failure_ = fmt::format("step {} ({}) not reached within {} s: the baby is at ({:.2f}, {:.2f}, {:.2f}), {:.2f} m away",
                               step_ + 1, Describe(s), s.seconds, baby.x, baby.y, baby.z, PlanarDistance(baby, s.to));
        state_ = State::Failed;
        autopilot_.Hold();
        // True ends the step, and Tick then sees the Failed state and stops.
        return true;
      }
      autopilot_.Steer(engine::Autopilot::StickToward(baby, s.to, kReferenceYaw));
      return false;
  }
  return true;
}

}  // namespace playback
