#pragma once
// Streams of the frame loop: per-frame and after-update ticks that run whatever the time
// scale, value observation polled once per frame, and lifetime binding.
#include <functional>
#include <optional>

#include "engine/rx/subject.hpp"

namespace engine {
class GameObject;
class Component;
}  // namespace engine

namespace engine::rx {

// After the components' updates, every frame.
Observable<Unit> every_update();
// After the late updates, every frame.
Observable<Unit> every_late_update();
// Adds a poller run once per frame after the per-frame streams; returns its handle.
Disposable AddFramePoller(std::function<void()> poll);

// Reports the current value at subscription, then each change, polled once per frame.
template <class T>
Observable<T> observe_every_value_changed(std::function<T()> getter) {
  return Observable<T>([getter](Observer<T> o) {
    auto last = std::make_shared<T>(getter());
    if (o.next) o.next(*last);
    return AddFramePoller([getter, last, o] {
      T now = getter();
      if (!(now == *last)) {
        *last = now;
        if (o.next) o.next(now);
      }
    });
  });
}

// Binds a subscription to a scene object's or a component's lifetime: disposed when it is
// destroyed, never when it is disabled.
Disposable add_to(Disposable d, GameObject& lifetime);
Disposable add_to(Disposable d, Component& lifetime);

}  // namespace engine::rx
