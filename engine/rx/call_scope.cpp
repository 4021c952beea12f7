#include "engine/rx/call_scope.hpp"

namespace engine::rx {

namespace {
CallScope::Flush g_flush = nullptr;
}

void CallScope::SetFlush(Flush flush) { g_flush = flush; }

CallScope::~CallScope() {
  // The flush runs while the count is still held: callbacks it starts (the hooks of a
  // newly loaded scene) defer again, and the flush picks up what they deferred.
  if (depth_ == 1 && g_flush) g_flush();
  --depth_;
}

}  // namespace engine::rx
