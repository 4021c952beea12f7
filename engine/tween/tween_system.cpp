#include "engine/tween/tween_system.hpp"

namespace engine {

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {
  tweens_.reserve(256);
  systemId_ = engine_.AddSystem(Phase::PostUpdate, kPhaseOrder, [this] { Advance(engine_.time().deltaTime()); });
}

TweenSystem::~TweenSystem() {
  engine_.RemoveSystem(systemId_);
  // Callbacks may hold handles to their own tweens; break those cycles.
  for (auto& t : tweens_) t->ReleaseCallbacks();
}

Tween TweenSystem::Add(std::shared_ptr<detail::TweenCore> core) {
  tweens_.push_back(core);
  return Tween(std::move(core));
}

void TweenSystem::Advance(float dt) {
  if (dt > 0.0f) {
    const std::int64_t frame = engine_.time().frameCount();
    // Tweens added by callbacks during this loop sit past `n` and wait for the next frame.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
      detail::TweenCore* t = tweens_[i].get();
      if (t->active() && t->createdFrame() < frame) t->Step(dt);
    }
  }
  DropFinished();
}

void TweenSystem::DropFinished() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    if (tweens_[i]->active()) {
      if (kept != i) tweens_[kept] = std::move(tweens_[i]);
      ++kept;
    } else {
      tweens_[i]->ReleaseCallbacks();
    }
  }
  tweens_.resize(kept);
}

namespace {
// Kill callbacks may add tweens; those sit past `n` and are left alone.
template <class Pred>
int KillWhere(std::vector<std::shared_ptr<detail::TweenCore>>& tweens, bool complete, Pred pred) {
  int killed = 0;
  const std::size_t n = tweens.size();
  for (std::size_t i = 0; i < n; ++i) {
    detail::TweenCore* t = tweens[i].get();
    if (!t->active() || !pred(*t)) continue;
    t->Kill(complete);
    ++killed;
  }
  return killed;
}
}  // namespace

int TweenSystem::KillAll(const Object& target, bool complete) {
  return KillWhere(tweens_, complete, [&](const detail::TweenCore& t) { return t.HasTarget(target); });
}

int TweenSystem::KillAll(bool complete) {
  return KillWhere(tweens_, complete, [](const detail::TweenCore&) { return true; });
}

std::size_t TweenSystem::activeCount() const {
  std::size_t n = 0;
  for (auto& t : tweens_) n += t->active() ? 1 : 0;
  return n;
}

}  // namespace engine
