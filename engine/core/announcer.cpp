/*
 * Schedules one announcement when the component starts; Announce logs the message before invoking
 * onAnnounced, and being reflected it can also be called by name without the delay.
 */
#include "engine/core/announcer.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/log.hpp"

namespace engine {

void Announcer::Start() {
  pending_ = Engine::Get().Schedule(delay, [this] { Announce(); });
}

void Announcer::Announce() {
  Log::Info(fmt::format("{} at {:.2f} s: {}", name(), Engine::Get().time().time(), message), this);
  onAnnounced.Invoke();
}

ENGINE_REFLECT(Announcer, "Announcer") {
  type.base<Component>()
      .ENGINE_FIELD(message)
      .ENGINE_FIELD(delay).range(0, 3600)
      .ENGINE_FIELD(onAnnounced)
      .ENGINE_METHOD(Announce);
}

}  // namespace engine
