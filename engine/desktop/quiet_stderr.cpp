/*
 * Points the stderr descriptor at /dev/null for the object's lifetime and then restores it,
 * flushing before each switch so buffered text goes where it was meant to.
 */
#include "engine/desktop/quiet_stderr.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "engine/core/log.hpp"

namespace engine {

QuietStderr::QuietStderr() {
  if (Log::echoing()) return;
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;
  std::fflush(stderr);
  saved_ = ::dup(STDERR_FILENO);
  if (saved_ >= 0) ::dup2(null, STDERR_FILENO);
  ::close(null);
}

QuietStderr::~QuietStderr() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

}  // namespace engine
