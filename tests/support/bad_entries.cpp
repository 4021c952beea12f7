/*
 * Builds a table of makers, each putting one kind of entry at a given path when a test calls it,
 * and reads a file back as raw bytes.
 */
#include "tests/support/bad_entries.hpp"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

std::vector<BadEntry> BadEntries() {
  namespace fs = std::filesystem;
  return {
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
      {"a FIFO",
       [](const fs::path& p) {
         if (::mkfifo(p.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + p.string());
       }},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"3 GB",
       [](const fs::path& p) {
         // resize_file works on a file that exists, so an empty one is created and closed first; 3
         // << 30 is 3 * 1024^3 bytes.
         std::ofstream(p).close();
         fs::resize_file(p, std::uintmax_t{3} << 30);  // sparse: nothing on the disk
       }},
  };
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace engine
