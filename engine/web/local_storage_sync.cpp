/*
 * Mirrors one file to a localStorage entry through small JavaScript functions, using the file's
 * inode number to tell when it has been replaced. Restore writes the entry to the file and
 * remembers the resulting inode, so that the next Persist does not send the same data back.
 * Persist copies the file out when the inode differs, and KeepDamagedCopy writes a second entry
 * through the same function.
 */
#include "engine/web/local_storage_sync.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <fmt/format.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/core/file_write.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {

// clang-format off
// The entry's UTF-8 and its length: a NUL in it is kept, not taken for the end.
EM_JS(char*, sneakling_storage_get, (const char* key, int* length), {
  let v = null;
  try { v = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { v = null; }
  if (v === null) return 0;
  const n = lengthBytesUTF8(v) + 1;
  const p = _malloc(n);
  stringToUTF8(v, p, n);
  HEAP32[length >> 2] = n - 1;
  return p;
});

// setItem throws when the quota is exceeded or storage is denied; the catch turns that into 0 so
// that callers can report it.
EM_JS(int, sneakling_storage_set, (const char* key, const char* text), {
  try { window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text)); return 1; } catch (e) { return 0; }
});
// Only an explicit false denies writing: a page that never sets sneaklingDataWriter counts as the
// writer.
EM_JS(int, sneakling_storage_writer, (), { return Module.sneaklingDataWriter === false ? 0 : 1; });
// clang-format on

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Zero stands for a file that stat cannot reach, which Persist takes as nothing to save.
unsigned long long InodeOf(const std::filesystem::path& file) {
  struct stat s {};
  return ::stat(file.c_str(), &s) == 0 ? static_cast<unsigned long long>(s.st_ino) : 0;
}

}  // namespace

LocalStorageSync::LocalStorageSync(std::filesystem::path file)
    : file_(std::move(file)), key_("sneakling:" + file_.generic_string()) {}

bool LocalStorageSync::Restore() {
  int length = 0;
  char* text = sneakling_storage_get(key_.c_str(), &length);
  // A missing entry and an inaccessible storage both arrive here as null, and the file is left
  // untouched.
  if (!text) return false;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  const std::string why = WriteFileWhole(file_, std::string_view(text, static_cast<std::size_t>(length)));
  // The buffer came from _malloc on the JavaScript side, so it is freed here, before the failure
  // return.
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
  // A file rewritten in place keeps its inode and would go unnoticed; the check relies on saves
  // replacing the file.
  if (inode == 0 || inode == lastInode_) return true;
  lastInode_ = inode;
  if (!sneakling_storage_set(key_.c_str(), FileText(file_).c_str())) {
    if (!reported_)
      Log::Alert(LogLevel::Error, fmt::format("cannot keep the saved data: the browser refused the localStorage entry {} (storage full "
                             "or disabled); playing on, trying again at the next save", key_));
    reported_ = true;
    return false;
  }
  // A success rearms the alert, so a later run of refusals is reported once again.
  reported_ = false;
  return true;
}

bool LocalStorageSync::ThisTabWrites() { return sneakling_storage_writer() != 0; }

void LocalStorageSync::KeepDamagedCopy() {
  // A real save is a few hundred bytes; a copy much bigger than that would take the room
  // the save needs.
  constexpr std::uintmax_t kLimit = 64 << 10;
  const std::string prefix = file_.filename().string() + ".damaged-";
  std::filesystem::path newest;
  std::error_code ec;
  // Picks the matching path that sorts last, so the text after the prefix decides which copy
  // counts as newest. With ec passed, a directory that cannot be opened gives an empty loop
  // instead of an exception.
  for (const auto& e : std::filesystem::directory_iterator(file_.parent_path(), ec))
    if (e.path().filename().string().rfind(prefix, 0) == 0 && e.path() > newest) newest = e.path();
  if (newest.empty()) return;
  const std::string entry = key_ + ".damaged";
  const std::uintmax_t size = std::filesystem::file_size(newest, ec);
  std::string why;
  // The tests run in order, so the copy is read only once its size is known to be at most 65536
  // bytes.
  if (ec)
    why = ec.message();
  else if (size > kLimit)
    why = fmt::format("it is {} bytes, more than the {} the browser's storage is given for it", size, kLimit);
  else if (!sneakling_storage_set(entry.c_str(), FileText(newest).c_str()))
    why = "the browser refused the entry (storage full or disabled)";
  if (why.empty())
    Log::Alert(LogLevel::Warning, fmt::format("the damaged saved data is kept in the localStorage entry {}", entry));
  else
    Log::Alert(LogLevel::Warning, fmt::format("the damaged saved data is not kept: {}", why));
}

}  // namespace engine
#endif  // __EMSCRIPTEN__
