/*
 * Turns a type_info into a readable name with the C++ ABI's demangler under GCC or Clang, and
 * returns the library's own name elsewhere or when demangling fails.
 */
#include "engine/core/type_name.hpp"

#include <cstdlib>
#include <memory>

#if defined(__GNUC__) || defined(__clang__)
#include <cxxabi.h>
#endif

namespace engine {

std::string FullTypeName(const std::type_info& type) {
#if defined(__GNUC__) || defined(__clang__)
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
#else
  return type.name();
#endif
}

}  // namespace engine
