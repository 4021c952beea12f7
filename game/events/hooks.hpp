#pragma once
// The hook types that listeners and raisers invoke: the engine's persistent callback
// lists, plain and with one argument.
#include <cstdint>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/hook.hpp"

namespace Relayworks {

using HookEventBase = engine::HookBase;
using HookEvent = engine::Hook;
template <class T>
using HookEventT = engine::HookT<T>;

using BoolHookEvent = HookEventT<bool>;
using ByteHookEvent = HookEventT<std::uint8_t>;
using SByteHookEvent = HookEventT<std::int8_t>;
using CharHookEvent = HookEventT<char16_t>;
using ShortHookEvent = HookEventT<std::int16_t>;
using UShortHookEvent = HookEventT<std::uint16_t>;
using IntHookEvent = HookEventT<std::int32_t>;
using UIntHookEvent = HookEventT<std::uint32_t>;
using LongHookEvent = HookEventT<std::int64_t>;
using ULongHookEvent = HookEventT<std::uint64_t>;
using FloatHookEvent = HookEventT<float>;
using DoubleHookEvent = HookEventT<double>;
using StringHookEvent = HookEventT<std::string>;
using Vector2HookEvent = HookEventT<engine::Vector2>;
using Vector3HookEvent = HookEventT<engine::Vector3>;
using Vector4HookEvent = HookEventT<engine::Vector4>;
using QuaternionHookEvent = HookEventT<engine::Quaternion>;
using TransformHookEvent = HookEventT<engine::Transform*>;
using SceneObjectHookEvent = HookEventT<engine::GameObject*>;
using ObjectHookEvent = HookEventT<engine::Object*>;

// The four components copied unchanged, without normalising.
struct Vector4Extensions {
  static engine::Quaternion ToQuaternion(const engine::Vector4& v) { return engine::Quaternion(v.w, v.x, v.y, v.z); }
};
struct QuaternionExtensions {
  static engine::Vector4 ToVector4(const engine::Quaternion& q) { return engine::Vector4(q.x, q.y, q.z, q.w); }
};

}  // namespace Relayworks
