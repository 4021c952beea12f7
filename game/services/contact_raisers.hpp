#pragma once
// Trigger and collision raisers: a contact with an object of the wanted tag invokes the
// hook after `startDuration` seconds, with the other collider. The timer outlives the
// raiser, and every matching contact starts its own.
#include <string>

#include "game/services/event_raisers.hpp"

namespace NookFramework {

// The other party of a contact as a component (the collider), or none when physics is
// not built in.
engine::Component* ColliderComponent(engine::Collider& collider);
engine::Component* OtherCollider(const engine::Collision& collision);

class ContactRaiser : public EventRaiser {
 public:
  // The hook's argument: the other collider.
  using Event = Relayworks::HookEventT<engine::Component*>;

  void EnableEvent() { isEnable = true; }
  void DisableEvent() { isEnable = false; }
  // The core: filters by `isEnable` and the other object's tag, logs, then schedules.
  void RaiseIfTagMatches(engine::Component* other);

  bool isEnable = true;
  float startDuration = 0;
  Event onHappened;
  std::string tag = "Untagged";

 protected:
  virtual const char* LogPrefix() const = 0;

 private:
  engine::Color GetColor() const { return isEnable ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1); }
};

class TriggerEventRaiser : public ContactRaiser {
 public:
  int AddListener(Event::Callback cb) { return onHappened.AddListener(std::move(cb)); }
  void RemoveListener(int id) { onHappened.RemoveListener(id); }

 protected:
  const char* LogPrefix() const override { return "[TriggerEventRaiser]"; }
};

class CollisionEventRaiser : public ContactRaiser {
 protected:
  const char* LogPrefix() const override { return "[CollisionEventRaiser]"; }
};

class TriggerEnter final : public TriggerEventRaiser {
 public:
  void OnTriggerEnter(engine::Collider& other) override { RaiseIfTagMatches(ColliderComponent(other)); }
};
class TriggerStay final : public TriggerEventRaiser {
 public:
  void OnTriggerStay(engine::Collider& other) override { RaiseIfTagMatches(ColliderComponent(other)); }
};
class CollisionEnter final : public CollisionEventRaiser {
 public:
  void OnCollisionEnter(const engine::Collision& c) override { RaiseIfTagMatches(OtherCollider(c)); }
};
class CollisionStay final : public CollisionEventRaiser {
 public:
  void OnCollisionStay(const engine::Collision& c) override { RaiseIfTagMatches(OtherCollider(c)); }
};
class CollisionExit final : public CollisionEventRaiser {
 public:
  void OnCollisionExit(const engine::Collision& c) override { RaiseIfTagMatches(OtherCollider(c)); }
};

}  // namespace NookFramework
