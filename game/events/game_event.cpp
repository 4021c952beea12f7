/*
 * Describes the event types to the engine's reflection, so that hooks can raise them by method
 * name. One template describes the typed events, and the value-type list expands it per type.
 */
#include "game/events/game_event.hpp"

#include "engine/core/field_io.hpp"

namespace Relayworks {

ENGINE_REFLECT(GameEventBase<>, "GameEventBase") { type.base<RelaykitBaseObject>(); }
ENGINE_REFLECT(GameEvent, "GameEvent") { type.base<GameEventBase<>>().ENGINE_METHOD(Raise); }

namespace {
template <class T>
void DescribeTypedEvent(engine::TypeBuilder<GameEventBase<T>>& type) {
  // This base describes no Raise of its own, as GameEvent adds that for itself, so typed events
  // must add theirs below.
  type.template base<GameEventBase<>>();
  if constexpr (!std::is_pointer_v<T>) type.ENGINE_FIELD(_debugValue);
  // Hooks may raise an event with or without a value.
  type.method("Raise", engine::ValueKind::None, [](GameEventBase<T>& e, const engine::Value&) { e.Raise(); });
  type.method("RaiseValue", engine::ValueTraits<T>::kind, [](GameEventBase<T>& e, const engine::Value& v) {
    e.Raise(engine::ValueTraits<T>::From(v));
  });
}
}  // namespace

#define RELAYWORKS_TYPED_EVENT(Prefix, EventT, SharedT) \
  ENGINE_REFLECT(Prefix##GameEvent, #Prefix "GameEvent") { DescribeTypedEvent(type); }
RELAYWORKS_VALUE_TYPES(RELAYWORKS_TYPED_EVENT, RELAYWORKS_SKIP_SHARED)
#undef RELAYWORKS_TYPED_EVENT

}  // namespace Relayworks
