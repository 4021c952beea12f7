/*
 * Schedules the delayed responses of listeners and describes the listener components to the
 * engine's reflection. The typed ones share one template, expanded through the value-type list.
 */
#include "game/events/game_event_listener.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"

namespace Relayworks {

void StartResponseTimer(float startDuration, engine::Callback fire) {
  // 0.25 gives 250 ms and is scheduled as 0.25 s; 0.0004 rounds to 0 and -1 gives -1000, and both
  // are scheduled as 0.
  const long ms = std::lround(static_cast<double>(startDuration) * 1000.0);
  engine::Engine::Get().Schedule(ms > 0 ? static_cast<double>(ms) / 1000.0 : 0.0, std::move(fire));
}

ENGINE_REFLECT(DebuggableGameEventListener, "DebuggableGameEventListener") { type.base<RelaykitBaseBehaviour>(); }

ENGINE_REFLECT(GameEventListener, "GameEventListener") {
  type.base<DebuggableGameEventListener>()
      .ENGINE_FIELD(startDuration).range(0, 3600)
      .ENGINE_FIELD(_event)
      .ENGINE_FIELD(_response);
}

namespace {
template <class T>
void DescribeTypedListener(engine::TypeBuilder<TypedGameEventListener<T>>& type) {
  // Of the two hooks only response is described here, the one OnResponse invokes; the inherited
  // _response, invoked before it, is left out.
  type.template base<DebuggableGameEventListener>()
      .ENGINE_FIELD(startDuration).range(0, 3600)
      .ENGINE_FIELD(_event)
      .ENGINE_FIELD(response);
}
}  // namespace

#define RELAYWORKS_TYPED_LISTENER(Prefix, EventT, SharedT) \
  ENGINE_REFLECT(Prefix##GameEventListener, #Prefix "GameEventListener") { DescribeTypedListener(type); }
RELAYWORKS_VALUE_TYPES(RELAYWORKS_TYPED_LISTENER, RELAYWORKS_SKIP_SHARED)
#undef RELAYWORKS_TYPED_LISTENER

}  // namespace Relayworks
