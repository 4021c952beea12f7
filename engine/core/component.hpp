#pragma once
#include <functional>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/rx/disposable.hpp"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Behaviour attached to a scene object. Every hook is virtual and does nothing by default.
// Creation (Awake) runs when the object first becomes active in the hierarchy; enable and
// disable follow `enabled` together with the object's activity; Start runs once before the
// component's first update; Destroy runs when the object or component is destroyed.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  // Runs `callback` when this component is destroyed, alone or with its object (at once if it
  // already was).
  void OnDestroyed(std::function<void()> callback);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base hooks note that they were not overridden, so that the frame loop stops
  // calling them: most components have no per-frame work.
  virtual void Update() { state_.inherited |= State::kUpdate; }
  virtual void LateUpdate() { state_.inherited |= State::kLateUpdate; }
  virtual void FixedUpdate() { state_.inherited |= State::kFixedUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  // The object was clicked (touched on one of its colliders).
  virtual void OnMouseDown() {}

  // Engine bookkeeping; not for game code.
  struct State {
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable did not yet
    bool destroyed = false;
    bool startQueued = false;
    int enabledSlot = -1;  // index in the engine's list of enabled components
    static constexpr unsigned kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4;
    unsigned inherited = 0;  // per-frame hooks found to be the base's empty ones
  };
  State& state() { return state_; }

 protected:
  // Ends a subscription with this component, so that no callback of it runs on a component
  // that is gone or switched off: one made inside OnEnable ends at the next OnDisable; any
  // other when the component is destroyed, alone or with its object (at once if it already
  // was). Returns the subscription.
  rx::Disposable Keep(rx::Disposable subscription);

 private:
  friend class GameObject;
  friend class Engine;
  // Marks the component destroyed, runs its destroy hook, ends what it kept, then the
  // destroy callbacks.
  void MarkDestroyed();
  void RunOnEnable();
  // OnDisable, then the end of what OnEnable kept.
  void RunOnDisable();
  rx::CompositeDisposable kept_;
  rx::CompositeDisposable keptWhileEnabled_;
  bool inOnEnable_ = false;
  std::vector<std::function<void()>> onDestroyed_;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  State state_;
};

}  // namespace engine
