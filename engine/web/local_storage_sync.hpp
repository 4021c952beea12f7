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
  // browser refuses the write (storage full or disabled); that save is not offered again
  // (a refused write costs a copy of the whole store), the next one is.
  bool Persist();
  // The store sets a damaged original aside beside the file, where a page's file system
  // forgets it: the newest such copy goes to the entry key() + ".damaged" when it is small
  // enough not to crowd the save out of the browser's quota; otherwise it says so.
  void KeepDamagedCopy();

  const std::string& key() const { return key_; }
  // Whether this tab holds the page's lock on the saved data (engine/web/data_lock.js): a
  // tab that does not must not write it.
  static bool ThisTabWrites();

 private:
  std::filesystem::path file_;
  std::string key_;
  unsigned long long lastInode_ = 0;  // the file last offered to the entry, kept or refused
  bool reported_ = false;
};

}  // namespace engine
