/*
 * Turns values into text, names their types and gives raised values a form that can be stored, all
 * chosen at compile time from T. TypeName reads its answer from TypeNameOf, while ValueText takes
 * the first matching branch of one chain. Kept works in pairs: Keep makes the form to store, Get
 * turns it back into what a response receives.
 */
#pragma once
// Names and texts of the value types that events, variables and collections carry.
#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/audio/clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/animation_curve.hpp"
#include "engine/math/math.hpp"

namespace Relayworks {

// A colour of four 8-bit channels.
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color32&) const = default;
};

// Only declared, so asking for the name of a type without a specialization fails to compile.
// Another header can add its own, as variable.hpp does for SceneInfo.
template <class T>
struct TypeNameOf;
// The text is given apart from the type so that a pointer and a handle can share a name: both
// forms of a transform read "engine::Transform".
#define RELAYWORKS_TYPE_NAME(T, N) \
  template <>                      \
  struct TypeNameOf<T> {           \
    static constexpr const char* value = N; \
  };
RELAYWORKS_TYPE_NAME(bool, "bool")
RELAYWORKS_TYPE_NAME(std::uint8_t, "std::uint8_t")
RELAYWORKS_TYPE_NAME(std::int8_t, "std::int8_t")
RELAYWORKS_TYPE_NAME(char16_t, "char16_t")
RELAYWORKS_TYPE_NAME(std::int16_t, "std::int16_t")
RELAYWORKS_TYPE_NAME(std::uint16_t, "std::uint16_t")
RELAYWORKS_TYPE_NAME(std::int32_t, "std::int32_t")
RELAYWORKS_TYPE_NAME(std::uint32_t, "std::uint32_t")
RELAYWORKS_TYPE_NAME(std::int64_t, "std::int64_t")
RELAYWORKS_TYPE_NAME(std::uint64_t, "std::uint64_t")
RELAYWORKS_TYPE_NAME(float, "float")
RELAYWORKS_TYPE_NAME(double, "double")
RELAYWORKS_TYPE_NAME(std::string, "std::string")
RELAYWORKS_TYPE_NAME(engine::Vector2, "engine::Vector2")
RELAYWORKS_TYPE_NAME(engine::Vector3, "engine::Vector3")
RELAYWORKS_TYPE_NAME(engine::Vector4, "engine::Vector4")
RELAYWORKS_TYPE_NAME(engine::Quaternion, "engine::Quaternion")
RELAYWORKS_TYPE_NAME(Color32, "Relayworks::Color32")
RELAYWORKS_TYPE_NAME(engine::AnimationCurve, "engine::AnimationCurve")
RELAYWORKS_TYPE_NAME(engine::AudioClip*, "engine::AudioClip")
RELAYWORKS_TYPE_NAME(engine::Transform*, "engine::Transform")
RELAYWORKS_TYPE_NAME(engine::GameObject*, "engine::GameObject")
RELAYWORKS_TYPE_NAME(engine::Object*, "engine::Object")
RELAYWORKS_TYPE_NAME(engine::Handle<engine::Transform>, "engine::Transform")
RELAYWORKS_TYPE_NAME(engine::Handle<engine::GameObject>, "engine::GameObject")
RELAYWORKS_TYPE_NAME(engine::Handle<engine::Object>, "engine::Object")
#undef RELAYWORKS_TYPE_NAME

// The full name of a value type, as ToString texts show it.
template <class T>
std::string TypeName() {
  return TypeNameOf<T>::value;
}

// Handle is a template, so is_same_v could match just one full handle type at a time; this trait
// matches them all.
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<engine::Handle<T>> : std::true_type {};

// A value in its usual text form; an absent object reference reads "null".
template <class T>
std::string ValueText(const T& v) {
  // The order of the branches matters: bool, char16_t and the 8-bit integers are arithmetic too
  // and must be tested before the general arithmetic branch.
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "true" : "false";
  } else if constexpr (std::is_same_v<T, char16_t>) {
    return v < 0x80 ? std::string(1, static_cast<char>(v)) : fmt::format("\\u{:04x}", static_cast<unsigned>(v));
  } else if constexpr (std::is_same_v<T, std::int8_t> || std::is_same_v<T, std::uint8_t>) {
    // Widened to int so that the value reads as a number: 65 gives 65, not the letter A.
    return fmt::format("{}", static_cast<int>(v));
  } else if constexpr (std::is_arithmetic_v<T>) {
    return fmt::format("{}", v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return v;
  } else if constexpr (std::is_same_v<T, engine::Vector2>) {
    return fmt::format("({}, {})", v.x, v.y);
  } else if constexpr (std::is_same_v<T, engine::Vector3>) {
    return fmt::format("({}, {}, {})", v.x, v.y, v.z);
  } else if constexpr (std::is_same_v<T, engine::Vector4> || std::is_same_v<T, engine::Quaternion>) {
    // A quaternion also prints w last, although its constructor takes w first; the identity reads
    // (0, 0, 0, 1).
    return fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w);
  } else if constexpr (std::is_same_v<T, Color32>) {
    return fmt::format("RGBA({}, {}, {}, {})", v.r, v.g, v.b, v.a);
  } else if constexpr (IsHandle<T>::value) {
    return v ? v->name() : "null";
  } else if constexpr (std::is_pointer_v<T>) {
    return v ? v->name() : "null";
  } else {
    // Any type left over must have its own ToString, as SceneInfo does, or this branch does not
    // compile.
    return v.ToString();
  }
}

// How a raised value is kept until a deferred response: object references as weak
// handles, so a response after the object is gone sees none instead of a dangling one.
template <class T>
struct Kept {
  using type = T;
  // Nothing is copied here. The copy is made when the result is stored as Kept<T>::type, so the
  // returned reference must not be held beyond the life of the argument.
  static const T& Keep(const T& v) { return v; }
  static const T& Get(const T& v) { return v; }
};
// For pointers the stored type differs from T, so a kept value has to go through Get, and the
// receiver must accept null.
template <class T>
struct Kept<T*> {
  using type = engine::Handle<T>;
  static type Keep(T* v) { return type(v); }
  static T* Get(const type& h) { return h.get(); }
};

}  // namespace Relayworks
