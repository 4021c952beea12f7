#include "engine/core/frame_streams.hpp"

#include "engine/core/engine.hpp"
#include "engine/rx/call_scope.hpp"

namespace engine::rx {

namespace {
Disposable EngineSchedule(double seconds, std::function<void()> fn) { return Engine::Get().Schedule(seconds, std::move(fn)); }
// The timed operators of rx run on this frame loop's timers.
[[maybe_unused]] const bool g_installed = (SetScaledScheduler(&EngineSchedule), true);
// Loads asked by a callback between frames run when the outermost call is over; inside a
// frame the end of the frame runs them.
void RunDeferredOutsideFrame() {
  if (Engine::HasCurrent() && !Engine::Get().inFrame()) Engine::Get().scenes().RunDeferredLoads();
}
[[maybe_unused]] const bool g_flushInstalled = (CallScope::SetFlush(&RunDeferredOutsideFrame), true);
}  // namespace

Observable<Unit> every_update() { return Engine::Get().everyUpdate().AsObservable(); }
Observable<Unit> every_late_update() { return Engine::Get().everyLateUpdate().AsObservable(); }

Disposable AddFramePoller(std::function<void()> poll) { return Engine::Get().AddPoller(std::move(poll)); }

}  // namespace engine::rx
