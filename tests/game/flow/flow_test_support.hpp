/*
 * Events created here are registered with the running engine, which owns them, so an engine must
 * exist first and the returned pointers are borrowed. Lines land in the journal in the order the
 * events are raised.
 */
#pragma once
// Shared helpers of the flow tests: events that write what they hear into one journal.
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "game/events/game_event.hpp"

namespace sneakling_test {

struct Journal {
  std::vector<std::string> lines;
  std::vector<engine::rx::Disposable> subs;
  ~Journal() {
    for (auto& d : subs) d.Dispose();
  }
  void Clear() { lines.clear(); }
};

template <class E>
E* MakeEvent(const std::string& id) {
  auto owned = std::make_unique<E>();
  return static_cast<E*>(engine::Engine::Get().assets().Add(id, std::move(owned)));
}

inline Relayworks::GameEvent* Plain(Journal& j, const std::string& name) {
  auto* e = MakeEvent<Relayworks::GameEvent>("test/" + name);
  // The callback keeps a reference to the journal but its own copy of the name, so the journal
  // must not move while subscribed. Its destructor ends the subscriptions.
  j.subs.push_back(e->AsObservable().Subscribe([&j, name](const engine::rx::Unit&) { j.lines.push_back(name); }));
  return e;
}

inline Relayworks::IntGameEvent* Int(Journal& j, const std::string& name) {
  auto* e = MakeEvent<Relayworks::IntGameEvent>("test/" + name);
  j.subs.push_back(e->AsValueObservable().Subscribe(
      [&j, name](const std::int32_t& v) { j.lines.push_back(fmt::format("{} {}", name, v)); }));
  return e;
}

}  // namespace sneakling_test
