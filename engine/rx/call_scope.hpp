#pragma once
// Callbacks in progress. While a hook, stream or event is telling its callbacks, whatever
// would free things at once (a scene load between frames) waits until the outermost call
// is over, so that no walk goes on through a list its own callback freed.

namespace engine::rx {

class CallScope {
 public:
  CallScope() { ++depth_; }
  ~CallScope();
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

  // True while any call is in progress (and while the deferred work runs).
  static bool active() { return depth_ > 0; }

  // Runs what was deferred once the outermost call ends; the frame loop installs it.
  using Flush = void (*)();
  static void SetFlush(Flush flush);

 private:
  static inline thread_local int depth_ = 0;
};

}  // namespace engine::rx
