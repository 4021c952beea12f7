#pragma once
// The reflection registry. Each component, asset and record type declares its saved fields
// and hook-callable methods once, beside the type, with ENGINE_REFLECT:
//
//   ENGINE_REFLECT(Spinner, "Spinner") {
//     type.base<engine::Component>()
//         .ENGINE_FIELD(speed)
//         .ENGINE_METHOD(Reverse);
//   }
//
// The content loader then sets fields by name and hooks call methods by name.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/value.hpp"

namespace engine {

class LoadContext;

struct FieldInfo {
  std::string name;
  // Reads JSON into the field of `self` (a pointer to the owning type).
  std::function<void(void* self, const nlohmann::json& j, LoadContext& ctx)> read;
  bool required = false;           // content must set it (a reference that may not stay empty)
  std::optional<double> min, max;  // the allowed range of a number
};

struct MethodInfo {
  std::string name;
  ValueKind argKind = ValueKind::None;
  std::type_index argType = typeid(void);
  std::function<void(void* self, const Value& arg)> invoke;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::type_index baseType = typeid(void);
  std::function<std::unique_ptr<Object>()> create;  // empty for abstract types and records
  std::function<void*(Object*)> cast;               // empty for records
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const TypeInfo* base() const;
  bool IsA(const TypeInfo* other) const;
  // Searches this type, then its bases; `owner` receives the declaring type.
  const FieldInfo* FindField(const std::string& field, const TypeInfo** owner = nullptr) const;
  const MethodInfo* FindMethod(const std::string& method, const TypeInfo** owner = nullptr) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  TypeInfo& Add(std::type_index type, const std::string& name);
  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index type) const;
  std::vector<const TypeInfo*> All() const;

  // Enum names, so content may write "Warning" as well as 2.
  void AddEnum(std::type_index type, std::vector<std::pair<std::string, int>> names);
  const std::vector<std::pair<std::string, int>>* EnumNames(std::type_index type) const;

 private:
  struct Impl;
  TypeRegistry();
  std::unique_ptr<Impl> impl_;
};

template <class T>
const TypeInfo* TypeOf() {
  return TypeRegistry::Get().Find(std::type_index(typeid(T)));
}

// Reads one field value from JSON; specialised per field kind in field_io.hpp.
template <class T, class Enable = void>
struct FieldIO;

template <class T>
void ReadField(const nlohmann::json& j, T& out, LoadContext& ctx) {
  FieldIO<T>::Read(j, out, ctx);
}

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.baseType = typeid(B);
    return *this;
  }

  using Self = T;

  template <class M, class Owner>
  TypeBuilder& field(const char* name, M Owner::*member) {
    for (const FieldInfo& f : info_.fields)
      if (f.name == name)
        throw std::logic_error("type " + info_.name + " declares the field \"" + name + "\" twice");
    info_.fields.push_back(FieldInfo{name, [member](void* self, const nlohmann::json& j, LoadContext& ctx) {
                                       ReadField(j, static_cast<T*>(self)->*member, ctx);
                                     }});
    return *this;
  }

  // Marks the field declared last.
  TypeBuilder& required() {
    LastField("required").required = true;
    return *this;
  }
  TypeBuilder& range(double min, double max) {
    FieldInfo& f = LastField("range");
    f.min = min;
    f.max = max;
    return *this;
  }

  template <class R, class Owner>
  TypeBuilder& method(const char* name, R (Owner::*fn)()) {
    info_.methods.push_back(MethodInfo{name, ValueKind::None, typeid(void),
                                       [fn](void* self, const Value&) { (static_cast<T*>(self)->*fn)(); }});
    return *this;
  }
  template <class R, class Owner, class A>
  TypeBuilder& method(const char* name, R (Owner::*fn)(A)) {
    using Arg = ArgType<A>;
    info_.methods.push_back(MethodInfo{name, ValueTraits<Arg>::kind, typeid(Arg),
                                       [fn](void* self, const Value& v) {
                                         (static_cast<T*>(self)->*fn)(ValueTraits<Arg>::From(v));
                                       }});
    return *this;
  }
  // Methods callable from code through a lambda (for overloads or extra work).
  TypeBuilder& method(const char* name, ValueKind kind, std::function<void(T&, const Value&)> fn) {
    info_.methods.push_back(MethodInfo{name, kind, typeid(void),
                                       [fn](void* self, const Value& v) { fn(*static_cast<T*>(self), v); }});
    return *this;
  }

 private:
  FieldInfo& LastField(const char* what) {
    if (info_.fields.empty()) throw std::logic_error("type " + info_.name + ": " + what + "() before any field");
    return info_.fields.back();
  }
  TypeInfo& info_;
};

template <class T>
bool RegisterType(const char* name, void (*describe)(TypeBuilder<T>&)) {
  TypeInfo& info = TypeRegistry::Get().Add(typeid(T), name);
  if constexpr (std::is_base_of_v<Object, T>) {
    info.cast = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
  }
  TypeBuilder<T> builder(info);
  describe(builder);
  return true;
}

}  // namespace engine

#define ENGINE_REFLECT_CAT2(a, b) a##b
#define ENGINE_REFLECT_CAT(a, b) ENGINE_REFLECT_CAT2(a, b)
#define ENGINE_REFLECT_IMPL(T, NAME, ID)                                                         \
  static void ENGINE_REFLECT_CAT(engine_reflect_fn_, ID)(::engine::TypeBuilder<T> & type);        \
  [[maybe_unused]] static const bool ENGINE_REFLECT_CAT(engine_reflect_reg_, ID) =               \
      ::engine::RegisterType<T>(NAME, &ENGINE_REFLECT_CAT(engine_reflect_fn_, ID));              \
  static void ENGINE_REFLECT_CAT(engine_reflect_fn_, ID)([[maybe_unused]] ::engine::TypeBuilder<T> & type)
// Declares the reflection entry of T under the content name NAME; the body fills `type`.
#define ENGINE_REFLECT(T, NAME) ENGINE_REFLECT_IMPL(T, NAME, __COUNTER__)

// Declares a field under its member's own name, inside an ENGINE_REFLECT body (or any function
// whose builder is called `type`).
#define ENGINE_FIELD(member) field(#member, &std::remove_reference_t<decltype(type)>::Self::member)

// Declares a hook-callable method under its own name, the same way. An overloaded method, or
// one that needs a lambda, is declared with method(name, ...) instead.
#define ENGINE_METHOD(name) method(#name, &std::remove_reference_t<decltype(type)>::Self::name)

// Declares the names of an enum's values for content files.
#define ENGINE_REFLECT_ENUM(E, ...)                                                           \
  [[maybe_unused]] static const bool ENGINE_REFLECT_CAT(engine_reflect_enum_, __COUNTER__) = \
      (::engine::TypeRegistry::Get().AddEnum(typeid(E), __VA_ARGS__), true)
