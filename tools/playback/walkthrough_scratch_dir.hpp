#pragma once
// A fresh saved-data folder for one tool run, removed afterwards: a walkthrough, a replay
// or a level check must neither read nor overwrite the player's progress, and two runs of
// one recording must start from the same (empty) store.
#include <filesystem>
#include <string>

namespace playback {

class ScratchDir {
 public:
  explicit ScratchDir(const std::string& stem);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace playback
