#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/file_write.hpp"
#include "engine/core/folder_lock.hpp"

namespace engine {

// The integer preferences store, kept as JSON in the data folder and written atomically.
// A damaged file is moved aside with a warning and the store starts from defaults. A file
// that cannot be read (permissions) is not damaged: it is left alone, the store plays on
// defaults and never writes over it. A save that fails is reported once and tried again
// only after the next change. One store writes a folder: a second one on the same folder
// (a second game) reads it, plays on, never saves, and says so at start. Where the folder
// lock cannot see the other writer (a browser tab's file system is its own), the caller
// names who holds the data in `heldBy` and the store is read-only in the same way.
class Prefs {
 public:
  Prefs() = default;
  explicit Prefs(std::filesystem::path file, const std::string& heldBy = {});

  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the file if anything changed since the last save. False on a write failure.
  bool Save();

  const std::filesystem::path& file() const { return file_; }
  // Whether a save waits for the disk (fsync) before the rename. A scratch folder that
  // is thrown away after the run needs no such wait, which costs milliseconds.
  bool durable = true;
  bool dirty() const { return dirty_; }
  // Dirty, and worth a try: not after a failure until something changes again.
  bool NeedsSave() const { return dirty_ && !failed_ && !unreadable_ && !readOnly_; }
  // The file exists but could not be read; this run does not write it.
  bool unreadable() const { return unreadable_; }
  // Another store (another game) holds the folder; this one reads it and never writes.
  bool readOnly() const { return readOnly_; }

 private:
  void LoadFile();
  void Changed() {
    dirty_ = true;
    failed_ = false;
  }
  bool Fail(const std::string& why);
  // The text nlohmann::json(values_).dump(2) gives, into text_; false for a key that
  // needs escaping, which is left to the JSON library.
  bool WritePlainText();
  std::filesystem::path file_;
  std::filesystem::path folder_;
  // Kept between saves, so a save during play allocates nothing.
  FileRewriter writer_;
  std::string text_;
  std::map<std::string, int> values_;
  bool dirty_ = false;
  bool failed_ = false;     // the last save failed; cleared by the next change
  bool reported_ = false;   // a failure was reported; cleared by a successful save
  bool unreadable_ = false;
  bool readOnly_ = false;
  FolderLock lock_;
};

// The data folder: --data-dir if given, else $XDG_DATA_HOME/sneakling, else
// ~/.local/share/sneakling.
std::filesystem::path DefaultDataDir();

}  // namespace engine
