/*
 * Forwards timed work to one process-wide function pointer, which must be installed before
 * ScheduleScaled is called, or that call throws.
 */
#include <stdexcept>

#include "engine/rx/subject.hpp"

namespace engine::rx {

namespace {
ScaledScheduler g_scheduler = nullptr;
}

void SetScaledScheduler(ScaledScheduler scheduler) { g_scheduler = scheduler; }

Disposable ScheduleScaled(double seconds, std::function<void()> fn) {
  if (!g_scheduler) throw std::logic_error("rx: a timed operator was used before a frame loop installed its scheduler");
  return g_scheduler(seconds, std::move(fn));
}

}  // namespace engine::rx
