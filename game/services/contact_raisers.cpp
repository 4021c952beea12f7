#include "game/services/contact_raisers.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_name.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"

namespace NookFramework {

engine::Component* ColliderComponent(engine::Collider& collider) { return &collider; }
engine::Component* OtherCollider(const engine::Collision& collision) { return collision.collider; }

void ContactRaiser::RaiseIfTagMatches(engine::Component* other) {
  if (!isEnable || !other) return;
  if (!other->gameObject().CompareTag(tag)) return;
  engine::Log::Info(fmt::format("{}: {}", LogPrefix(), engine::FullTypeName(typeid(*this))), &gameObject());
  // A copy of the hook and a weak handle to the collider: neither the raiser nor the
  // other object has to live until the call.
  engine::Handle<engine::Component> otherHandle(other);
  engine::Engine::Get().Schedule(startDuration, [hook = onHappened, otherHandle] { hook.Invoke(otherHandle.get()); });
}

namespace {
template <class R>
void DescribeContact(engine::TypeBuilder<R>& type) {
  type.ENGINE_FIELD(isEnable)
      .ENGINE_FIELD(startDuration)
      .ENGINE_FIELD(onHappened)
      .ENGINE_FIELD(tag)
      .method("EnableEvent", &R::EnableEvent)
      .method("DisableEvent", &R::DisableEvent);
}
}  // namespace

ENGINE_REFLECT(ContactRaiser, "ContactRaiser") {
  type.base<EventRaiser>();
  DescribeContact(type);
}
ENGINE_REFLECT(TriggerEventRaiser, "TriggerEventRaiser") { type.base<ContactRaiser>(); }
ENGINE_REFLECT(CollisionEventRaiser, "CollisionEventRaiser") { type.base<ContactRaiser>(); }
ENGINE_REFLECT(TriggerEnter, "TriggerEnter") { type.base<TriggerEventRaiser>(); }
ENGINE_REFLECT(TriggerStay, "TriggerStay") { type.base<TriggerEventRaiser>(); }
ENGINE_REFLECT(CollisionEnter, "CollisionEnter") { type.base<CollisionEventRaiser>(); }
ENGINE_REFLECT(CollisionStay, "CollisionStay") { type.base<CollisionEventRaiser>(); }
ENGINE_REFLECT(CollisionExit, "CollisionExit") { type.base<CollisionEventRaiser>(); }

}  // namespace NookFramework
