// The browser's preferences store: the whole JSON text in one localStorage entry, keyed by
// the store's path, so one setItem replaces it and a closed tab never leaves half of it.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/prefs_store.hpp"

namespace {

// clang-format off
EM_JS(char*, sneakling_storage_get, (const char* key), {
  let v = null;
  try { v = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { v = null; }
  if (v === null) return 0;
  const n = lengthBytesUTF8(v) + 1;
  const p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});

EM_JS(int, sneakling_storage_set, (const char* key, const char* text), {
  try { window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text)); return 1; } catch (e) { return 0; }
});

EM_JS(int, sneakling_storage_move, (const char* from, const char* to), {
  try {
    const s = window.localStorage;
    const v = s.getItem(UTF8ToString(from));
    if (v === null) return 0;
    s.setItem(UTF8ToString(to), v);
    s.removeItem(UTF8ToString(from));
    return 1;
  } catch (e) { return 0; }
});
// clang-format on

std::string Key(const std::filesystem::path& where) { return "sneakling:" + where.generic_string(); }

}  // namespace

namespace engine::prefs_store {

std::optional<std::string> Read(const std::filesystem::path& where) {
  if (where.empty()) return std::nullopt;
  char* text = sneakling_storage_get(Key(where).c_str());
  if (!text) return std::nullopt;
  std::string out(text);
  std::free(text);
  return out;
}

bool Write(const std::filesystem::path& where, const std::string& text, std::string& error) {
  if (sneakling_storage_set(Key(where).c_str(), text.c_str())) return true;
  error = "cannot write preferences to the browser's localStorage entry " + Key(where) +
          " (storage full or disabled)";
  return false;
}

std::string SetAside(const std::filesystem::path& where, const std::string& suffix) {
  const std::string to = Key(where) + suffix;
  return sneakling_storage_move(Key(where).c_str(), to.c_str()) ? to : std::string();
}

}  // namespace engine::prefs_store
#endif
