#pragma once
// Streams of the frame loop: per-frame and after-update ticks that run whatever the time
// scale, and value observation polled once per frame. A component ends its subscriptions
// with Component::Keep.
#include <functional>
#include <optional>

#include "engine/rx/subject.hpp"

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

}  // namespace engine::rx
