#pragma once
// Runs the built executable with a command line and keeps what it printed.
#include <string>

namespace engine {

struct Ran {
  int status;       // the exit status, -1 when it did not exit
  std::string out;  // stdout, and stderr too when asked
};

Ran RunSneakling(const std::string& args, bool withStderr);

}  // namespace engine
