#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace engine {

// The integer preferences store, kept as JSON in the data folder and written atomically.
// A damaged file is moved aside with a warning and the store starts from defaults.
class Prefs {
 public:
  Prefs() = default;
  explicit Prefs(std::filesystem::path file);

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

 private:
  void LoadFile();
  std::filesystem::path file_;
  std::map<std::string, int> values_;
  bool dirty_ = false;
};

// The data folder: --data-dir if given, else $XDG_DATA_HOME/sneakling, else
// ~/.local/share/sneakling.
std::filesystem::path DefaultDataDir();

}  // namespace engine
