#include "engine/web/local_storage_sync.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <fmt/format.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/file_write.hpp"
#include "engine/core/log.hpp"

namespace engine {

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
// clang-format on

unsigned long long InodeOf(const std::filesystem::path& file) {
  struct stat s {};
  return ::stat(file.c_str(), &s) == 0 ? static_cast<unsigned long long>(s.st_ino) : 0;
}

}  // namespace

LocalStorageSync::LocalStorageSync(std::filesystem::path file)
    : file_(std::move(file)), key_("sneakling:" + file_.generic_string()) {}

bool LocalStorageSync::Restore() {
  char* text = sneakling_storage_get(key_.c_str());
  if (!text) return false;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  const std::string why = WriteFileWhole(file_, text);
  std::free(text);
  if (!why.empty()) {
    Log::Alert(LogLevel::Error, fmt::format("the saved game cannot be restored: {}", why));
    return false;
  }
  lastInode_ = InodeOf(file_);
  return true;
}

bool LocalStorageSync::Persist() {
  const unsigned long long inode = InodeOf(file_);
  if (inode == 0 || inode == lastInode_) return true;
  std::ifstream in(file_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!sneakling_storage_set(key_.c_str(), text.str().c_str())) {
    if (!reported_)
      Log::Alert(LogLevel::Error, fmt::format("cannot keep the saved data: the browser refused the localStorage entry {} (storage full "
                             "or disabled); playing on, trying again at the next save", key_));
    reported_ = true;
    return false;
  }
  lastInode_ = inode;
  reported_ = false;
  return true;
}

}  // namespace engine
#endif  // __EMSCRIPTEN__
