#pragma once
// The hook types that listeners and raisers invoke: the engine's persistent callback
// lists, plain and with one argument.
#include <cstdint>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/hook.hpp"
#include "game/events/value_types.hpp"

namespace Relayworks {

using HookEventBase = engine::HookBase;
using HookEvent = engine::Hook;
template <class T>
using HookEventT = engine::HookT<T>;

#define RELAYWORKS_HOOK(Prefix, EventT, SharedT) using Prefix##HookEvent = HookEventT<EventT>;
RELAYWORKS_VALUE_TYPES(RELAYWORKS_HOOK, RELAYWORKS_SKIP_SHARED)
#undef RELAYWORKS_HOOK

// The four components copied unchanged, without normalising.
struct Vector4Extensions {
  static engine::Quaternion ToQuaternion(const engine::Vector4& v) { return engine::Quaternion(v.w, v.x, v.y, v.z); }
};
struct QuaternionExtensions {
  static engine::Vector4 ToVector4(const engine::Quaternion& q) { return engine::Vector4(q.x, q.y, q.z, q.w); }
};

}  // namespace Relayworks
