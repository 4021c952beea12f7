/*
 * Loads SDL once, on first use, and keeps either the filled function table or the reason it
 * failed; both accessors share that one result.
 */
#include "engine/desktop/sdl_library.hpp"

#include "engine/desktop/shared_library.hpp"

#include <stdexcept>

namespace engine {

namespace {

struct Loaded {
  SdlLibrary table;
  std::string error;
};

const Loaded& Library() {
  static const Loaded loaded = [] {
    Loaded l;
    SharedLibrary shared("libSDL2-2.0.so.0", "SDL 2.0.18 or later");
#define SNEAKLING_SDL_BIND(name) shared.Bind(l.table.name, #name);
    SNEAKLING_SDL_FUNCTIONS(SNEAKLING_SDL_BIND)
#undef SNEAKLING_SDL_BIND
    l.error = shared.error();
    return l;
  }();
  return loaded;
}

}  // namespace

// Leaves error untouched on success. The returned table is static, so callers need not free it.
const SdlLibrary* TryLoadSdl(std::string& error) {
  const Loaded& l = Library();
  if (!l.error.empty()) error = l.error;
  return l.error.empty() ? &l.table : nullptr;
}

const SdlLibrary& Sdl() {
  const Loaded& l = Library();
  if (!l.error.empty()) throw std::runtime_error(l.error);
  return l.table;
}

}  // namespace engine
