/*
 * Joins the limits, the executable and its arguments into one shell command, reads its output
 * through a pipe until it ends, then collects the exit status.
 */
#include "tests/support/run_sneakling.hpp"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace engine {

Ran RunSneakling(const std::string& args, bool withStderr, int fileBlocks, int timeoutSeconds) {
  Ran r{-1, ""};
  // The ignored signal and the limit are set in the shell, and the program it starts inherits
  // both.
  const std::string limit = fileBlocks > 0 ? "trap '' XFSZ; ulimit -f " + std::to_string(fileBlocks) + "; " : "";
  const std::string timeout = timeoutSeconds > 0 ? "timeout " + std::to_string(timeoutSeconds) + " " : "";
  const std::string cmd = limit + timeout + std::string(SNEAKLING_EXE) + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

}  // namespace engine
