#pragma once
// Readable C++ type names for log lines ("NookFramework::Post", not a mangled name).
#include <string>
#include <typeinfo>

namespace engine {

std::string FullTypeName(const std::type_info& type);

}  // namespace engine
