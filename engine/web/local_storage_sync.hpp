#pragma once
// Saved data in a browser: the preferences file lives in the page's memory file system and
// is mirrored to one localStorage entry. Restore() puts the entry back as the file before
// the engine reads it; Persist() copies the file into the entry each time the store has
// replaced it (every save writes a new file and renames it over the old), with one
// setItem of the whole text, so a closed tab never leaves half a store behind.
#include <filesystem>
#include <string>

namespace engine {

class LocalStorageSync {
 public:
  explicit LocalStorageSync(std::filesystem::path file);

  // True when an entry was there and is now the file.
  bool Restore();
  // Cheap when nothing was saved (one stat). False, with the reason logged once, when the
  // browser refuses the write (storage full or disabled); the next save tries again.
  bool Persist();

  const std::string& key() const { return key_; }

 private:
  std::filesystem::path file_;
  std::string key_;
  unsigned long long lastInode_ = 0;
  bool reported_ = false;
};

}  // namespace engine
