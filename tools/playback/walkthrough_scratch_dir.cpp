/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it with its
 * contents at the end.
 */
#include "tools/playback/walkthrough_scratch_dir.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace playback {

ScratchDir::ScratchDir(const std::string& stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / fmt::format("sneakling-{}-XXXXXX", stem)).string();
  // mkdtemp writes the chosen name into `pattern` itself.
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error(fmt::format("cannot make a scratch data folder from {}", pattern));
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace playback
