#include "game/events/game_event_listener.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"

namespace Relayworks {

void StartResponseTimer(float startDuration, std::function<void()> fire) {
  const long ms = std::lround(static_cast<double>(startDuration) * 1000.0);
  engine::Engine::Get().Schedule(ms > 0 ? static_cast<double>(ms) / 1000.0 : 0.0, std::move(fire));
}

ENGINE_REFLECT(DebuggableGameEventListener, "DebuggableGameEventListener") { type.base<RelaykitBaseBehaviour>(); }

ENGINE_REFLECT(GameEventListener, "GameEventListener") {
  type.base<DebuggableGameEventListener>()
      .ENGINE_FIELD(startDuration)
      .ENGINE_FIELD(_event)
      .ENGINE_FIELD(_response);
}

namespace {
template <class T>
void DescribeTypedListener(engine::TypeBuilder<TypedGameEventListener<T>>& type) {
  type.template base<DebuggableGameEventListener>()
      .ENGINE_FIELD(startDuration)
      .ENGINE_FIELD(_event)
      .ENGINE_FIELD(response);
}
}  // namespace

#define RELAYWORKS_TYPED_LISTENER(Alias) \
  ENGINE_REFLECT(Alias, #Alias) { DescribeTypedListener(type); }
RELAYWORKS_TYPED_LISTENER(BoolGameEventListener)
RELAYWORKS_TYPED_LISTENER(ByteGameEventListener)
RELAYWORKS_TYPED_LISTENER(SByteGameEventListener)
RELAYWORKS_TYPED_LISTENER(CharGameEventListener)
RELAYWORKS_TYPED_LISTENER(ShortGameEventListener)
RELAYWORKS_TYPED_LISTENER(UShortGameEventListener)
RELAYWORKS_TYPED_LISTENER(IntGameEventListener)
RELAYWORKS_TYPED_LISTENER(UIntGameEventListener)
RELAYWORKS_TYPED_LISTENER(LongGameEventListener)
RELAYWORKS_TYPED_LISTENER(ULongGameEventListener)
RELAYWORKS_TYPED_LISTENER(FloatGameEventListener)
RELAYWORKS_TYPED_LISTENER(DoubleGameEventListener)
RELAYWORKS_TYPED_LISTENER(StringGameEventListener)
RELAYWORKS_TYPED_LISTENER(Vector2GameEventListener)
RELAYWORKS_TYPED_LISTENER(Vector3GameEventListener)
RELAYWORKS_TYPED_LISTENER(Vector4GameEventListener)
RELAYWORKS_TYPED_LISTENER(QuaternionGameEventListener)
RELAYWORKS_TYPED_LISTENER(TransformGameEventListener)
RELAYWORKS_TYPED_LISTENER(SceneObjectGameEventListener)
RELAYWORKS_TYPED_LISTENER(ObjectGameEventListener)
#undef RELAYWORKS_TYPED_LISTENER

}  // namespace Relayworks
