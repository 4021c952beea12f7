#include "game/events/game_event.hpp"

#include "engine/core/field_io.hpp"

namespace Relayworks {

ENGINE_REFLECT(GameEventBase<>, "GameEventBase") { type.base<RelaykitBaseObject>(); }
ENGINE_REFLECT(GameEvent, "GameEvent") { type.base<GameEventBase<>>().method("Raise", &GameEvent::Raise); }

namespace {
template <class T>
void DescribeTypedEvent(engine::TypeBuilder<GameEventBase<T>>& type) {
  type.template base<GameEventBase<>>();
  if constexpr (!std::is_pointer_v<T>) type.ENGINE_FIELD(_debugValue);
  // Hooks may raise an event with or without a value.
  type.method("Raise", engine::ValueKind::None, [](GameEventBase<T>& e, const engine::Value&) { e.Raise(); });
  type.method("RaiseValue", engine::ValueTraits<T>::kind, [](GameEventBase<T>& e, const engine::Value& v) {
    e.Raise(engine::ValueTraits<T>::From(v));
  });
}
}  // namespace

#define RELAYWORKS_TYPED_EVENT(Alias) \
  ENGINE_REFLECT(Alias, #Alias) { DescribeTypedEvent(type); }
RELAYWORKS_TYPED_EVENT(BoolGameEvent)
RELAYWORKS_TYPED_EVENT(ByteGameEvent)
RELAYWORKS_TYPED_EVENT(SByteGameEvent)
RELAYWORKS_TYPED_EVENT(CharGameEvent)
RELAYWORKS_TYPED_EVENT(ShortGameEvent)
RELAYWORKS_TYPED_EVENT(UShortGameEvent)
RELAYWORKS_TYPED_EVENT(IntGameEvent)
RELAYWORKS_TYPED_EVENT(UIntGameEvent)
RELAYWORKS_TYPED_EVENT(LongGameEvent)
RELAYWORKS_TYPED_EVENT(ULongGameEvent)
RELAYWORKS_TYPED_EVENT(FloatGameEvent)
RELAYWORKS_TYPED_EVENT(DoubleGameEvent)
RELAYWORKS_TYPED_EVENT(StringGameEvent)
RELAYWORKS_TYPED_EVENT(Vector2GameEvent)
RELAYWORKS_TYPED_EVENT(Vector3GameEvent)
RELAYWORKS_TYPED_EVENT(Vector4GameEvent)
RELAYWORKS_TYPED_EVENT(QuaternionGameEvent)
RELAYWORKS_TYPED_EVENT(TransformGameEvent)
RELAYWORKS_TYPED_EVENT(SceneObjectGameEvent)
RELAYWORKS_TYPED_EVENT(ObjectGameEvent)
#undef RELAYWORKS_TYPED_EVENT

}  // namespace Relayworks
