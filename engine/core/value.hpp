#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"

namespace engine {

class GameObject;

// One argument passed through a hook: a constant from content or the value a typed hook
// was invoked with. Colours travel as Vector4.
using Value = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Vector4,
                           Quaternion, Object*>;

// Kept apart from the type names, which the enumerators would otherwise shadow.
enum class ValueKind { None, Bool, Int, Float, String, Vec2, Vec3, Vec4, Quat, ObjectRef };

// Resolves an object argument to the type a method wants: the object itself, or for a
// scene object and a component type, its first component of that type (and back).
Object* AdaptObject(Object* given, const std::function<Object*(Object*)>& castTo);

// Enums travel as their integer value.
template <class T>
struct ValueTraits {
  static_assert(std::is_enum_v<T>, "no hook argument conversion for this type");
  static constexpr ValueKind kind = ValueKind::Int;
  static Value To(T v) { return Value(static_cast<int>(v)); }
  static T From(const Value& v) {
    if (auto* p = std::get_if<int>(&v)) return static_cast<T>(*p);
    return T{};
  }
};

#define ENGINE_VALUE_TRAIT(T, K)                                  \
  template <>                                                     \
  struct ValueTraits<T> {                                         \
    static constexpr ValueKind kind = ValueKind::K;               \
    static Value To(const T& v) { return Value(v); }              \
    static T From(const Value& v) {                               \
      if (auto* p = std::get_if<T>(&v)) return *p;                \
      return T{};                                                 \
    }                                                             \
  };
ENGINE_VALUE_TRAIT(bool, Bool)
ENGINE_VALUE_TRAIT(std::string, String)
ENGINE_VALUE_TRAIT(Vector2, Vec2)
ENGINE_VALUE_TRAIT(Vector3, Vec3)
ENGINE_VALUE_TRAIT(Vector4, Vec4)
ENGINE_VALUE_TRAIT(Quaternion, Quat)
#undef ENGINE_VALUE_TRAIT

template <>
struct ValueTraits<int> {
  static constexpr ValueKind kind = ValueKind::Int;
  static Value To(int v) { return Value(v); }
  static int From(const Value& v) {
    if (auto* p = std::get_if<int>(&v)) return *p;
    if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
    return 0;
  }
};

// The other integer widths travel as int and doubles as float: a hook argument is a
// content constant or a typed hook's value, and both fit those two kinds.
#define ENGINE_VALUE_TRAIT_NUMBER(T, K, Via)                      \
  template <>                                                     \
  struct ValueTraits<T> {                                         \
    static constexpr ValueKind kind = ValueKind::K;               \
    static Value To(T v) { return Value(static_cast<Via>(v)); }   \
    static T From(const Value& v) {                               \
      if (auto* i = std::get_if<int>(&v)) return static_cast<T>(*i);   \
      if (auto* f = std::get_if<float>(&v)) return static_cast<T>(*f); \
      return T{};                                                 \
    }                                                             \
  };
ENGINE_VALUE_TRAIT_NUMBER(std::int8_t, Int, int)
ENGINE_VALUE_TRAIT_NUMBER(std::uint8_t, Int, int)
ENGINE_VALUE_TRAIT_NUMBER(std::int16_t, Int, int)
ENGINE_VALUE_TRAIT_NUMBER(std::uint16_t, Int, int)
ENGINE_VALUE_TRAIT_NUMBER(char16_t, Int, int)
ENGINE_VALUE_TRAIT_NUMBER(std::uint32_t, Int, int)
ENGINE_VALUE_TRAIT_NUMBER(std::int64_t, Int, int)
ENGINE_VALUE_TRAIT_NUMBER(std::uint64_t, Int, int)
ENGINE_VALUE_TRAIT_NUMBER(double, Float, float)
#undef ENGINE_VALUE_TRAIT_NUMBER

template <>
struct ValueTraits<float> {
  static constexpr ValueKind kind = ValueKind::Float;
  static Value To(float v) { return Value(v); }
  static float From(const Value& v) {
    if (auto* p = std::get_if<float>(&v)) return *p;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return 0.0f;
  }
};

// Pointers to engine objects (scene objects, components, assets).
template <class T>
struct ValueTraits<T*> {
  static_assert(std::is_base_of_v<Object, T>, "hook arguments by pointer must be engine objects");
  static constexpr ValueKind kind = ValueKind::ObjectRef;
  static Value To(T* v) { return Value(static_cast<Object*>(const_cast<std::remove_const_t<T>*>(v))); }
  static T* From(const Value& v) {
    auto* p = std::get_if<Object*>(&v);
    if (!p || !*p) return nullptr;
    if (auto* t = dynamic_cast<T*>(*p)) return t;
    return dynamic_cast<T*>(AdaptObject(*p, [](Object* o) -> Object* {
      return const_cast<std::remove_const_t<T>*>(dynamic_cast<T*>(o));
    }));
  }
};

template <class T>
using ArgType = std::remove_cv_t<std::remove_reference_t<T>>;

}  // namespace engine
