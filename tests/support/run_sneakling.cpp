#include "tests/support/run_sneakling.hpp"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace engine {

Ran RunSneakling(const std::string& args, bool withStderr, int timeoutSeconds) {
  Ran r{-1, ""};
  const std::string limit = timeoutSeconds > 0 ? "timeout " + std::to_string(timeoutSeconds) + " " : "";
  const std::string cmd = limit + SNEAKLING_EXE + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

}  // namespace engine
