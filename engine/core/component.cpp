#include "engine/core/component.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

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
