#pragma once
// Runs the built executable with a command line and keeps what it printed.
#include <string>

namespace engine {

struct Ran {
  int status;       // the exit status, -1 when it did not exit, 124 when cut off at the time limit
  std::string out;  // stdout, and stderr too when asked
};

// `fileBlocks`, when positive, limits every file the run writes to that many 512-byte
// blocks, as a full disk would (the signal the limit raises is ignored, so writes fail).
// With `timeoutSeconds`, a run still going then is ended (status 124).
Ran RunSneakling(const std::string& args, bool withStderr, int fileBlocks = 0, int timeoutSeconds = 0);

}  // namespace engine
