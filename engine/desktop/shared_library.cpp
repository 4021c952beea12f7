/*
 * Opens a library with dlopen, looks up its functions by name and keeps a failure as text instead
 * of throwing.
 */
#include "engine/desktop/shared_library.hpp"

#include <dlfcn.h>
#include <fmt/format.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* file, const char* needs) : file_(file), needs_(needs) {
  // RTLD_NOW resolves the library's functions here, so unresolved ones fail at loading.
  handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = fmt::format("cannot load {}: {}", file_, why ? why : "unknown reason");
  }
}

void* SharedLibrary::Symbol(const char* name) {
  if (!handle_) return nullptr;
  void* found = dlsym(handle_, name);
  if (!found && error_.empty()) error_ = fmt::format("{} has no {}; {} expected", file_, name, needs_);
  return found;
}

}  // namespace engine
