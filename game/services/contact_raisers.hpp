#pragma once
// Trigger and collision raisers: a contact with an object of the wanted tag invokes the
// hook after `startDuration` seconds, a trigger's with the other collider, a collision's
// with the collision record. The timer outlives the raiser, and every matching contact
// starts its own.
#include <string>

#include "engine/physics/collision_record.hpp"
#include "game/services/event_raisers.hpp"

namespace NookFramework {

// The other party of a contact as a component (the collider), or none when physics is
// not built in.
engine::Component* ColliderComponent(engine::Collider& collider);

// What the two families share; `Arg` is what their hook passes.
template <class Arg>
class ContactRaiser : public EventRaiser {
 public:
  using Event = Relayworks::HookEventT<Arg>;

  void EnableEvent() { isEnable = true; }
  void DisableEvent() { isEnable = false; }

  bool isEnable = true;
  float startDuration = 0;
  Event onHappened;
  std::string tag = "Untagged";

 protected:
  // Filters by `isEnable` and the other object's tag, and logs a contact that counts.
  bool Counts(const engine::GameObject* other) const;
  virtual const char* LogPrefix() const = 0;

 private:
  engine::Color GetColor() const { return isEnable ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1); }
};

class TriggerEventRaiser : public ContactRaiser<engine::Component*> {
 public:
  int AddListener(Event::Callback cb) { return onHappened.AddListener(std::move(cb)); }
  void RemoveListener(int id) { onHappened.RemoveListener(id); }
  // The core: filters, logs, then schedules the hook with the other collider.
  void RaiseIfTagMatches(engine::Component* other);

 protected:
  const char* LogPrefix() const override { return "[TriggerEventRaiser]"; }
};

class CollisionEventRaiser : public ContactRaiser<const engine::CollisionRecord&> {
 public:
  // The core: filters on the record's other party, logs, then schedules the hook with a
  // copy of the record.
  void RaiseIfTagMatches(const engine::Collision& collision);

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
  void OnCollisionEnter(const engine::Collision& c) override { RaiseIfTagMatches(c); }
};
class CollisionStay final : public CollisionEventRaiser {
 public:
  void OnCollisionStay(const engine::Collision& c) override { RaiseIfTagMatches(c); }
};
class CollisionExit final : public CollisionEventRaiser {
 public:
  void OnCollisionExit(const engine::Collision& c) override { RaiseIfTagMatches(c); }
};

}  // namespace NookFramework
