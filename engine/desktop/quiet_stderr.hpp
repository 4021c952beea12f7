#pragma once
// While alive, what libraries print straight to stderr (ALSA's configuration lines, a
// missing XDG_RUNTIME_DIR) goes nowhere, unless the log echoes everything (--log): the
// engine says itself what went wrong, as a warning or an error. Only around calls into SDL
// on the main thread; nothing of ours writes to stderr meanwhile.
namespace engine {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace engine
