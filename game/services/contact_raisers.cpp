/*
 * Turns trigger and collision contacts into delayed hook calls. RaiseIfTagMatches rejects an empty
 * contact, asks Counts whether the raiser is enabled and the tag fits, and schedules the hook
 * after startDuration. The enabled flag is read at the contact, so switching the raiser off later
 * does not cancel a waiting call. The rest registers the raiser types for reflection.
 */
#include "game/services/contact_raisers.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_name.hpp"

namespace NookFramework {

engine::Component* ColliderComponent(engine::Collider& collider) { return &collider; }

template <class Arg>
bool ContactRaiser<Arg>::Counts(const engine::GameObject* other) const {
  if (!isEnable || !other || !other->CompareTag(tag)) return false;
  // Logged at the contact, startDuration ahead of the hook. typeid(*this) is the dynamic type, so
  // the entry names the concrete raiser.
  engine::Log::Info(fmt::format("{}: {}", LogPrefix(), engine::FullTypeName(typeid(*this))), &gameObject());
  return true;
}

void TriggerEventRaiser::RaiseIfTagMatches(engine::Component* other) {
  if (!other || !Counts(&other->gameObject())) return;
  // A copy of the hook and a weak handle to the collider: neither the raiser nor the
  // other object has to live until the call.
  engine::Handle<engine::Component> otherHandle(other);
  // If the collider is gone by then, the hook is called with null.
  engine::Engine::Get().Schedule(startDuration, [hook = onHappened, otherHandle] { hook.Invoke(otherHandle.get()); });
}

void CollisionEventRaiser::RaiseIfTagMatches(const engine::Collision& collision) {
  if (!collision.collider || !Counts(&collision.gameObject())) return;
  // The record is made now, because the collision is a reference that may not outlive this call.
  engine::Engine::Get().Schedule(startDuration, [hook = onHappened, record = engine::CollisionRecord::From(collision)] {
    hook.Invoke(record);
  });
}

namespace {
template <class R>
void DescribeContact(engine::TypeBuilder<R>& type) {
  // type depends on R, so base needs the template keyword to parse.
  type.template base<EventRaiser>()
      .ENGINE_FIELD(isEnable)
      .ENGINE_FIELD(startDuration).range(0, 3600)
      .ENGINE_FIELD(onHappened)
      .ENGINE_FIELD(tag)
      .ENGINE_METHOD(EnableEvent)
      .ENGINE_METHOD(DisableEvent);
}
}  // namespace

ENGINE_REFLECT(TriggerEventRaiser, "TriggerEventRaiser") { DescribeContact(type); }
ENGINE_REFLECT(CollisionEventRaiser, "CollisionEventRaiser") { DescribeContact(type); }
ENGINE_REFLECT(TriggerEnter, "TriggerEnter") { type.base<TriggerEventRaiser>(); }
ENGINE_REFLECT(TriggerStay, "TriggerStay") { type.base<TriggerEventRaiser>(); }
ENGINE_REFLECT(CollisionEnter, "CollisionEnter") { type.base<CollisionEventRaiser>(); }
ENGINE_REFLECT(CollisionStay, "CollisionStay") { type.base<CollisionEventRaiser>(); }
ENGINE_REFLECT(CollisionExit, "CollisionExit") { type.base<CollisionEventRaiser>(); }

}  // namespace NookFramework
