/*
 * Carries activity changes and destruction through the object tree and turns them into component
 * hooks. SetActive, Attach and ActivateTree lead to ActivateComponent, which runs Awake once, then
 * registers the component, queues its start and runs its enable hook; DeactivateComponent takes
 * the registration back. Destroy only queues or schedules, while DestroyNow runs the hooks and
 * unlinks the object. The flags live_, activeSelf_ and destroyedNow_ decide whether a change
 * reaches the hooks.
 */
#include "engine/core/game_object.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/reflect.hpp"
#include "engine/core/scene.hpp"

namespace engine {

// The transform goes in directly as the first component, so transform_ is set for the tree walks
// below.
GameObject::GameObject(std::string name) {
  name_ = std::move(name);
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Scene* scene) {
  if (!scene) scene = Engine::Get().scenes().GetActiveScene();
  GameObject* go = scene->Adopt(std::make_unique<GameObject>(name));
  scene->AddRoot(go);
  return go;
}

void GameObject::set_layer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("layer must be in 0..31", this);
    return;
  }
  layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  const bool now = activeInHierarchy();
  // Under an inactive parent both readings are false: the flag changes but no hook runs.
  if (live_ && !destroyedNow_ && was != now) PropagateActivity(now);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, bool activate) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  if (activate && live_ && !destroyedNow_ && activeInHierarchy()) ActivateComponent(*raw);
  return raw;
}

void GameObject::ActivateComponent(Component& c) {
  if (c.state_.destroyed || dynamic_cast<Transform*>(&c)) return;
  GameObject& go = *c.gameObject_;
  if (!c.state_.awoken) {
    c.state_.awoken = true;
    c.Awake();
  }
  // Awake may have disabled or destroyed the component or switched the object off, so all of it is
  // checked again. enabledCalled keeps the enable and disable hooks in pairs.
  if (!c.enabled_ || !go.activeInHierarchy() || c.state_.enabledCalled || c.state_.destroyed) return;
  c.state_.enabledCalled = true;
  Engine& e = Engine::Get();
  e.RegisterEnabled(&c);
  if (!c.state_.started && !c.state_.startQueued) {
    c.state_.startQueued = true;
    e.QueueStart(&c);
  }
  c.RunOnEnable();
}

void GameObject::DeactivateComponent(Component& c) {
  if (!c.state_.enabledCalled) return;
  c.state_.enabledCalled = false;
  Engine::Get().UnregisterEnabled(&c);
  c.RunOnDisable();
}

void GameObject::PropagateActivity(bool becameActive) {
  // Index loops: hooks may add components or children while we walk.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (becameActive)
      ActivateComponent(c);
    else
      DeactivateComponent(c);
    if (destroyedNow_) return;
    if (becameActive && !activeInHierarchy()) return;  // a hook switched us off again
  }
  const auto& kids = transform_->children();
  for (std::size_t i = 0; i < kids.size(); ++i) {
    GameObject& child = kids[i]->gameObject();
    // A child that is itself switched off was inactive before and stays so, and its subtree is
    // skipped with it.
    if (child.activeSelf_ && child.live_) child.PropagateActivity(becameActive);
  }
}

void GameObject::ActivateTree() {
  // The whole tree becomes live first, so that Awake of the parent sees a complete tree.
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->live_ = true;
    for (Transform* child : g->transform_->children()) stack.push_back(&child->gameObject());
  }
  // Under an inactive parent the tree is live, but its hooks wait until activity reaches it.
  if (activeInHierarchy()) PropagateActivity(true);
}

void GameObject::OnDestroyed(std::function<void()> callback) {
  if (destroyedNow_) {
    callback();
    return;
  }
  onDestroyed_.push_back(std::move(callback));
}

void GameObject::MarkPendingDestroy() {
  pendingDestroy_ = true;
  for (Transform* child : transform_->children()) child->gameObject().MarkPendingDestroy();
}

void GameObject::DestroyNow() {
  if (destroyedNow_) return;
  // Disable the tree first, then destroy hooks, children before their parent.
  if (live_ && activeInHierarchy()) {
    // Only this object's components are disabled here; each child disables its own in its
    // DestroyNow call below.
    for (auto& c : components_) DeactivateComponent(*c);
  }
  // Set before the children go: it stops a second entry from a hook, and tells each child at the
  // unlinking step to stay in its parent's list.
  destroyedNow_ = true;
  pendingDestroy_ = true;
  for (Transform* child : std::vector<Transform*>(transform_->children())) child->gameObject().DestroyNow();
  for (auto& c : components_) {
    if (!c->state_.destroyed) c->MarkDestroyed();
  }
  auto callbacks = std::move(onDestroyed_);
  onDestroyed_.clear();
  for (auto& cb : callbacks) cb();
  if (transform_->parent() && !transform_->parent()->gameObject().destroyedNow_)
    transform_->DetachFromParent();
  else if (!transform_->parent() && scene_)
    scene_->RemoveRoot(this);
}

void GameObject::RemoveDestroyedComponents() {
  std::erase_if(components_, [this](const std::unique_ptr<Component>& c) {
    // transform_ points into this list, so the transform stays even when marked destroyed.
    return c->state_.destroyed && c.get() != transform_;
  });
}

void GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    if (!includeInactive && !g->activeInHierarchy()) continue;
    if (!visit(*g)) return;
    const auto& kids = g->transform_->children();
    // Pushed in reverse so that the first child is popped first: with children A and B, A's whole
    // subtree is visited before B.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
}

void Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  Engine& e = Engine::Get();
  if (delaySeconds > 0) {
    // The object may be gone when the timer fires; the handle then yields null, where a raw
    // pointer would dangle.
    Handle<Object> h(object);
    e.Schedule(delaySeconds, [h] {
      if (Object* o = h.get()) Destroy(o);
    });
    return;
  }
  e.QueueDestroy(object);
}

ENGINE_REFLECT(GameObject, "GameObject") {
  type.ENGINE_METHOD(SetActive);
}

}  // namespace engine
