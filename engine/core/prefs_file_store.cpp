// The desktop's preferences store: a JSON file, replaced through a synced temporary file.
#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/prefs_store.hpp"

namespace engine::prefs_store {

namespace fs = std::filesystem;

// Missing and empty differ: no file gives nullopt, a file of no bytes gives an empty string.
std::optional<std::string> Read(const fs::path& where) {
  std::error_code ec;
  if (where.empty() || !fs::exists(where, ec)) return std::nullopt;
  std::ifstream in(where, std::ios::binary);
  if (!in) throw std::runtime_error("the file cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Write(const fs::path& where, const std::string& text, std::string& error) {
  std::error_code ec;
  // The result is not tested here: without the folder, the fopen below fails and sets the error.
  fs::create_directories(where.parent_path(), ec);
  fs::path tmp = where;
  tmp += ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    error = fmt::format("cannot write preferences to {}", tmp.string());
    return false;
  }
  // The data must be on the disk before the rename gives it the real name, so flush, sync and
  // rename keep this order; the first failing step skips the rest.
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
                  ::fsync(fileno(f)) == 0;
  std::fclose(f);
  if (!ok) {
    error = fmt::format("cannot write preferences to {}", tmp.string());
    return false;
  }
  fs::rename(tmp, where, ec);
  if (ec) {
    error = fmt::format("cannot replace {}: {}", where.string(), ec.message());
    return false;
  }
  return true;
}

// The suffix goes after the whole name, extension included: prefs.json with .old becomes
// prefs.json.old.
std::string SetAside(const fs::path& where, const std::string& suffix) {
  fs::path aside = where;
  aside += suffix;
  std::error_code ec;
  fs::rename(where, aside, ec);
  return ec ? std::string() : aside.string();
}

}  // namespace engine::prefs_store
