#pragma once
// One writer per data folder: an advisory lock on the folder itself, held while alive, so
// that a second game started on the same folder knows it is second. The lock goes with the
// process, so a game that crashed never leaves the folder held.
#include <filesystem>

namespace engine {

class FolderLock {
 public:
  FolderLock() = default;
  // Tries to take `folder` without waiting.
  explicit FolderLock(const std::filesystem::path& folder);
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // Another holder has the folder (a folder that cannot be opened is not busy: whatever
  // writes there fails on its own and says so).
  bool busy() const { return busy_; }

 private:
  void Release();
  int fd_ = -1;
  bool busy_ = false;
};

}  // namespace engine
