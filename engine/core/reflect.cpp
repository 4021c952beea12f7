/*
 * Stores type descriptions and answers lookups by name, by C++ type and along the chain of base
 * types. A base is kept as a type_index and resolved through the registry when asked, so a type
 * may register before its base does. Field and method searches walk that chain from the derived
 * type upwards and stop at a base that is not registered.
 */
#include "engine/core/reflect.hpp"

#include <fmt/format.h>

#include <map>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

// byType owns the entries and byName points into them. The ordered map makes All() list types by
// name, whatever order they registered in.
struct TypeRegistry::Impl {
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
  std::map<std::string, TypeInfo*> byName;
  std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>> enums;
};

TypeRegistry::TypeRegistry() : impl_(std::make_unique<Impl>()) {}

// A function-local static is built on first use, so registrations run by static initialisers in
// other source files find it ready.
TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

// The entry lives on the heap, so the returned reference survives a rehash of the map when more
// types are added.
TypeInfo& TypeRegistry::Add(std::type_index type, const std::string& name) {
  if (impl_->byName.count(name))
    throw std::logic_error(fmt::format("reflection: type name \"{}\" registered twice", name));
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  TypeInfo* raw = info.get();
  impl_->byType[type] = std::move(info);
  impl_->byName[name] = raw;
  return *raw;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = impl_->byName.find(name);
  return it == impl_->byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = impl_->byType.find(type);
  return it == impl_->byType.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : impl_->byName) out.push_back(t);
  return out;
}

void TypeRegistry::AddEnum(std::type_index type, std::vector<std::pair<std::string, int>> names) {
  impl_->enums[type] = std::move(names);
}

const std::vector<std::pair<std::string, int>>* TypeRegistry::EnumNames(std::type_index type) const {
  auto it = impl_->enums.find(type);
  return it == impl_->enums.end() ? nullptr : &it->second;
}

const TypeInfo* TypeInfo::base() const {
  return baseType == typeid(void) ? nullptr : TypeRegistry::Get().Find(baseType);
}

bool TypeInfo::IsA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base())
    if (t == other) return true;
  return false;
}

// The derived type is searched first, so a field redeclared there hides the base's field of the
// same name.
const FieldInfo* TypeInfo::FindField(const std::string& field, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t; t = t->base())
    for (auto& f : t->fields)
      if (f.name == field) {
        if (owner) *owner = t;
        return &f;
      }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& method, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t; t = t->base())
    for (auto& m : t->methods)
      if (m.name == method) {
        if (owner) *owner = t;
        return &m;
      }
  return nullptr;
}

const TypeInfo* Object::type_info() const {
  // Walk up: an unregistered subclass reports its nearest registered ancestor is not
  // possible through typeid, so unregistered types report null.
  return TypeRegistry::Get().Find(std::type_index(typeid(*this)));
}

// A GameObject is tried through its components in order and the first that castTo accepts wins; a
// Component is passed on as its GameObject. Other objects, and null, give null.
Object* AdaptObject(Object* given, const std::function<Object*(Object*)>& castTo) {
  if (auto* go = dynamic_cast<GameObject*>(given)) {
    for (auto& c : go->components())
      if (Object* o = castTo(c.get())) return o;
    return nullptr;
  }
  if (auto* c = dynamic_cast<Component*>(given)) return castTo(&c->gameObject());
  return nullptr;
}

}  // namespace engine
