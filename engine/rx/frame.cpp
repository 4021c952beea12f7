/*
 * Routes the rx timing calls to the current Engine, looked up afresh on each call, and ties
 * subscriptions to game objects.
 */
#include "engine/rx/frame.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace engine::rx {

Disposable ScheduleScaled(double seconds, std::function<void()> fn) {
  return Engine::Get().Schedule(seconds, std::move(fn));
}

Observable<Unit> every_update() { return Engine::Get().everyUpdate().AsObservable(); }
Observable<Unit> every_late_update() { return Engine::Get().everyLateUpdate().AsObservable(); }

Disposable AddFramePoller(std::function<void()> poll) { return Engine::Get().AddPoller(std::move(poll)); }

Disposable add_to(Disposable d, GameObject& lifetime) {
  // The callback's copy shares state with the returned handle, so disposing early leaves it
  // nothing to do.
  lifetime.OnDestroyed([d] { d.Dispose(); });
  return d;
}

Disposable add_to(Disposable d, Component& lifetime) { return add_to(std::move(d), lifetime.gameObject()); }

}  // namespace engine::rx
