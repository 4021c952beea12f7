/*
 * Forwards a component's name, tag and transform queries to its game object, and turns a change of
 * its enabled flag or its destruction into hook calls. GameObject does the activating; this code
 * only decides when it applies.
 */
#include "engine/core/component.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

Component::~Component() = default;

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
  state_.destroyed = true;
  if (state_.awoken) OnDestroy();
  // Moved out first, so that a callback registering another does not grow the list being walked;
  // as destroyed is set, the new one runs at once.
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
  if (!gameObject_ || !gameObject_->live() || !gameObject_->activeInHierarchy() || state_.destroyed) return;
  if (value)
    GameObject::ActivateComponent(*this);
  else
    GameObject::DeactivateComponent(*this);
}

}  // namespace engine
