/*
 * Runs a component's own side of enabling, disabling and destruction, and ties subscriptions to
 * those moments. Keep files a subscription under one of two groups, depending on whether
 * RunOnEnable is on the stack; RunOnDisable ends the first group and MarkDestroyed ends both.
 */
#include "engine/core/component.hpp"

#include <utility>

#include "engine/core/game_object.hpp"

namespace engine {

// A component freed without its destroy hooks (a failed load) still ends what it kept.
Component::~Component() {
  keptWhileEnabled_.Dispose();
  kept_.Dispose();
}

rx::Disposable Component::Keep(rx::Disposable subscription) {
  if (state_.destroyed)
    subscription.Dispose();
  else
    (inOnEnable_ ? keptWhileEnabled_ : kept_).Add(subscription);
  return subscription;
}

void Component::RunOnEnable() {
  // An OnEnable may switch this component off and on again: the outer call keeps its scope.
  struct Scope {
    bool& flag;
    bool outer;
    ~Scope() { flag = outer; }
  } scope{inOnEnable_, std::exchange(inOnEnable_, true)};
  OnEnable();
}

void Component::RunOnDisable() {
  OnDisable();
  // Clear rather than Dispose: the group must accept subscriptions again at the next enable.
  keptWhileEnabled_.Clear();
}

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

void Component::OnDestroyed(std::function<void()> callback) {
  if (state_.destroyed) {
    callback();
    return;
  }
  onDestroyed_.push_back(std::move(callback));
}

void Component::MarkDestroyed() {
  // Set before OnDestroy, so a Keep or OnDestroyed call made in that hook takes effect at once
  // instead of being stored too late.
  state_.destroyed = true;
  if (state_.awoken) OnDestroy();
  keptWhileEnabled_.Clear();
  kept_.Dispose();
  auto callbacks = std::move(onDestroyed_);
  onDestroyed_.clear();
  for (auto& cb : callbacks) cb();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !state_.destroyed;
}

void Component::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // In these cases only the flag changes and no hook runs.
  if (!gameObject_ || !gameObject_->live() || !gameObject_->activeInHierarchy() || state_.destroyed) return;
  if (value)
    GameObject::ActivateComponent(*this);
  else
    GameObject::DeactivateComponent(*this);
}

}  // namespace engine
