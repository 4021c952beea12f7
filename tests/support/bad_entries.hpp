#pragma once
// What may sit in a data folder where a reader expects a file: the entries no reader may
// open and take whole, for tables of cases.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct BadEntry {
  const char* what;
  void (*make)(const std::filesystem::path& at);
};

// A folder, a FIFO, a link to /dev/zero and a sparse 3 GB file.
std::vector<BadEntry> BadEntries();

// A file's whole bytes ("" when it cannot be read).
std::string ReadText(const std::filesystem::path& file);

}  // namespace engine
