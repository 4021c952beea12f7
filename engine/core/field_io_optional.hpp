#pragma once
// Optional fields: absent keeps the field empty, present reads the value as its own kind.
// Include before the reflection entries that declare one.
#include <optional>

#include "engine/core/field_io.hpp"

namespace engine {

template <class T>
struct IsContainerField<std::optional<T>> : std::true_type {};

template <class T>
struct FieldIO<std::optional<T>> {
  static void Read(const nlohmann::json& j, std::optional<T>& out, LoadContext& ctx) {
    ReadField(j, out.emplace(), ctx);
  }
};

}  // namespace engine
