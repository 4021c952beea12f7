#include "engine/core/frame_streams.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace engine::rx {

namespace {
Disposable EngineSchedule(double seconds, std::function<void()> fn) { return Engine::Get().Schedule(seconds, std::move(fn)); }
// The timed operators of rx run on this frame loop's timers.
[[maybe_unused]] const bool g_installed = (SetScaledScheduler(&EngineSchedule), true);
}  // namespace

Observable<Unit> every_update() { return Engine::Get().everyUpdate().AsObservable(); }
Observable<Unit> every_late_update() { return Engine::Get().everyLateUpdate().AsObservable(); }

Disposable AddFramePoller(std::function<void()> poll) { return Engine::Get().AddPoller(std::move(poll)); }

Disposable add_to(Disposable d, GameObject& lifetime) {
  lifetime.OnDestroyed([d] { d.Dispose(); });
  return d;
}

// A component can be destroyed on its own, so the binding follows the component, which is
// destroyed with its object too.
Disposable add_to(Disposable d, Component& lifetime) {
  lifetime.OnDestroyed([d] { d.Dispose(); });
  return d;
}

}  // namespace engine::rx
