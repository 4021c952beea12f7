#pragma once
// How each kind of field is read from content JSON. Errors name the JSON path and what
// was expected; references are resolved once every object of the load exists.
#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/hook.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/reflect.hpp"
#include "engine/math/animation_curve.hpp"

namespace engine {

// Short description of a JSON value for error messages ("a string", "the number 3").
std::string DescribeJson(const nlohmann::json& j);
// A text from a file as a message shows it: quoted, control characters escaped (a NUL would
// end the line on a terminal or a console), and a long one cut with its length given.
std::string QuoteText(const std::string& text);

float ReadNumber(const nlohmann::json& j, LoadContext& ctx);
Vector4 ReadColorOrVector(const nlohmann::json& j, int n, LoadContext& ctx);
int ReadEnum(const nlohmann::json& j, std::type_index type, LoadContext& ctx);
// A layer mask: a number, or an array of layer names known to the project.
LayerMask ReadLayerMask(const nlohmann::json& j, LoadContext& ctx);
// Reads the fields of a reflected record or object from a JSON object; unknown fields fail.
// For object types `self` is the Object*, for records the record itself.
void ReadFields(const nlohmann::json& j, const TypeInfo& type, void* self, LoadContext& ctx,
                const std::vector<std::string>& reservedKeys = {});
// A number read into `field` outside the range its declaration gives fails the load.
void CheckRange(const FieldInfo& field, const nlohmann::json& value, LoadContext& ctx);
// Every field that `type` (or a base) declares required must be present and not null in `j`.
void CheckRequired(const nlohmann::json& j, const TypeInfo& type, LoadContext& ctx);
// Resolves a scene-object or component reference for a field wanting `want`.
Object* ResolveReference(const nlohmann::json& j, const TypeInfo* want, bool wantGameObject, LoadContext& ctx);
void ReadHook(const nlohmann::json& j, HookBase& hook, LoadContext& ctx);
Asset* ReadAssetRef(const nlohmann::json& j, const TypeInfo* want, LoadContext& ctx);

// Content form: an array of keys, each [time, value] (flat tangents) or
// {"time", "value", "inTangent", "outTangent"} with the tangents optional; times must rise.
template <>
struct FieldIO<AnimationCurve> {
  static void Read(const nlohmann::json& j, AnimationCurve& out, LoadContext& ctx);
};

template <>
struct FieldIO<bool> {
  static void Read(const nlohmann::json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail(fmt::format("expected true or false, found {}", DescribeJson(j)));
    out = j.get<bool>();
  }
};

// Every integer width, range-checked before narrowing (a whole number written as 3.0
// counts); a char16_t also accepts a one-character string.
template <class T>
struct FieldIO<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, char16_t>) {
      if (j.is_string() && j.get_ref<const std::string&>().size() == 1) {
        out = static_cast<char16_t>(static_cast<unsigned char>(j.get_ref<const std::string&>()[0]));
        return;
      }
    }
    const auto lo = static_cast<long double>(std::numeric_limits<T>::min());
    const auto hi = static_cast<long double>(std::numeric_limits<T>::max());
    if (j.is_number_unsigned() && static_cast<long double>(j.get<std::uint64_t>()) <= hi) {
      out = static_cast<T>(j.get<std::uint64_t>());
      return;
    }
    if (j.is_number_integer() && !j.is_number_unsigned() && static_cast<long double>(j.get<std::int64_t>()) >= lo &&
        static_cast<long double>(j.get<std::int64_t>()) <= hi) {
      out = static_cast<T>(j.get<std::int64_t>());
      return;
    }
    if (j.is_number_float()) {
      const double d = j.get<double>();
      if (d == std::floor(d) && static_cast<long double>(d) >= lo && static_cast<long double>(d) <= hi) {
        out = static_cast<T>(d);
        return;
      }
    }
    if (!j.is_number()) ctx.Fail(fmt::format("expected an integer, found {}", DescribeJson(j)));
    ctx.Fail(fmt::format("expected an integer from {} to {}, found {}", std::numeric_limits<T>::min() + 0,
                         std::numeric_limits<T>::max() + 0, DescribeJson(j)));
  }
};

template <>
struct FieldIO<LayerMask> {
  static void Read(const nlohmann::json& j, LayerMask& out, LoadContext& ctx) { out = ReadLayerMask(j, ctx); }
};

template <>
struct FieldIO<float> {
  static void Read(const nlohmann::json& j, float& out, LoadContext& ctx) { out = ReadNumber(j, ctx); }
};

template <>
struct FieldIO<double> {
  static void Read(const nlohmann::json& j, double& out, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail(fmt::format("expected a number, found {}", DescribeJson(j)));
    out = j.get<double>();
  }
};

template <>
struct FieldIO<std::string> {
  static void Read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail(fmt::format("expected a string, found {}", DescribeJson(j)));
    out = j.get<std::string>();
  }
};

template <>
struct FieldIO<nlohmann::json> {
  static void Read(const nlohmann::json& j, nlohmann::json& out, LoadContext&) { out = j; }
};

template <>
struct FieldIO<Vector2> {
  static void Read(const nlohmann::json& j, Vector2& out, LoadContext& ctx) {
    const Vector4 v = ReadColorOrVector(j, 2, ctx);
    out = {v.x, v.y};
  }
};

template <>
struct FieldIO<Vector3> {
  static void Read(const nlohmann::json& j, Vector3& out, LoadContext& ctx) {
    const Vector4 v = ReadColorOrVector(j, 3, ctx);
    out = {v.x, v.y, v.z};
  }
};

// Vector4 and Color: four numbers, three (alpha 1), or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldIO<Vector4> {
  static void Read(const nlohmann::json& j, Vector4& out, LoadContext& ctx) { out = ReadColorOrVector(j, 4, ctx); }
};

// Quaternions are written as Euler angles in degrees.
template <>
struct FieldIO<Quaternion> {
  static void Read(const nlohmann::json& j, Quaternion& out, LoadContext& ctx) {
    const Vector4 v = ReadColorOrVector(j, 3, ctx);
    out = math::Euler(v.x, v.y, v.z);
  }
};

template <class E>
struct FieldIO<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const nlohmann::json& j, E& out, LoadContext& ctx) {
    out = static_cast<E>(ReadEnum(j, typeid(E), ctx));
  }
};

template <class T>
struct FieldIO<std::vector<T>, void> {
  static void Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail(fmt::format("expected an array, found {}", DescribeJson(j)));
    out.clear();
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      LoadContext::Step step(ctx, i);
      if constexpr (std::is_same_v<T, bool>) {  // vector<bool> has no element references
        bool b = false;
        ReadField(j[i], b, ctx);
        out[i] = b;
      } else {
        ReadField(j[i], out[i], ctx);
      }
    }
  }
};

// Pointers to shared assets, by id.
template <class T>
struct FieldIO<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static void Read(const nlohmann::json& j, T*& out, LoadContext& ctx) {
    out = static_cast<T*>(ReadAssetRef(j, TypeOf<T>(), ctx));
  }
};

// Weak handles to scene objects and components, by scene-local id.
template <class T>
struct FieldIO<Handle<T>> {
  static void Read(const nlohmann::json& j, Handle<T>& out, LoadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_string()) ctx.Fail(fmt::format("expected the id of a scene object, found {}", DescribeJson(j)));
    Handle<T>* target = &out;
    const nlohmann::json copy = j;
    ctx.Defer([target, copy](LoadContext& c) {
      constexpr bool wantGo = std::is_same_v<T, GameObject>;
      Object* o = ResolveReference(copy, wantGo ? nullptr : TypeOf<T>(), wantGo, c);
      T* t = dynamic_cast<T*>(o);
      if (!t) c.Fail(fmt::format("\"{}\" is not a {}", copy.get<std::string>(), wantGo ? "scene object" : "component of the expected type"));
      target->reset(t);
    });
  }
};

template <class... A>
struct FieldIO<HookT<A...>> {
  static void Read(const nlohmann::json& j, HookT<A...>& out, LoadContext& ctx) { ReadHook(j, out, ctx); }
};

template <class T>
struct IsContainerField : std::false_type {};
template <class T>
struct IsContainerField<std::vector<T>> : std::true_type {};
template <class T>
struct IsContainerField<Handle<T>> : std::true_type {};
template <class... A>
struct IsContainerField<HookT<A...>> : std::true_type {};

// Records: plain structs with a reflection entry.
template <class T>
struct FieldIO<T, std::enable_if_t<std::is_class_v<T> && !std::is_base_of_v<Object, T> &&
                                   !IsContainerField<T>::value>> {
  static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    const TypeInfo* type = TypeOf<T>();
    if (!type) ctx.Fail("this field's record type has no reflection entry");
    ReadFields(j, *type, &out, ctx);
  }
};

}  // namespace engine
