#include "engine/sdl/sdl_library.hpp"

#include <dlfcn.h>

#include <stdexcept>

namespace engine {

namespace {

constexpr const char* kLibrary = "libSDL2-2.0.so.0";

struct Loaded {
  SdlLibrary table;
  std::string error;
  bool ok = false;
};

Loaded Load() {
  Loaded l;
  void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    l.error = std::string("cannot load ") + kLibrary + ": " + (why ? why : "unknown reason");
    return l;
  }
#define SNEAKLING_SDL_RESOLVE(name)                                                     \
  l.table.name = reinterpret_cast<decltype(l.table.name)>(dlsym(handle, #name));        \
  if (!l.table.name) {                                                                  \
    l.error = std::string(kLibrary) + " has no " #name "; SDL 2.0.18 or later expected"; \
    return l;                                                                           \
  }
  SNEAKLING_SDL_FUNCTIONS(SNEAKLING_SDL_RESOLVE)
#undef SNEAKLING_SDL_RESOLVE
  l.ok = true;
  return l;  // the handle stays open for the rest of the process
}

const Loaded& Library() {
  static const Loaded loaded = Load();
  return loaded;
}

}  // namespace

const SdlLibrary* TryLoadSdl(std::string& error) {
  const Loaded& l = Library();
  if (!l.ok) error = l.error;
  return l.ok ? &l.table : nullptr;
}

const SdlLibrary& Sdl() {
  const Loaded& l = Library();
  if (!l.ok) throw std::runtime_error(l.error);
  return l.table;
}

}  // namespace engine
