#pragma once
// The seam between the platform backends and the input layer. A backend pushes what the
// player did; the touch facility and the keyboard mapping subscribe.
// Screen positions are in drawable pixels with the origin at the bottom left, y up.
#include "engine/core/engine.hpp"
#include "engine/input/input_events.hpp"
#include "engine/math/math.hpp"
#include "engine/rx/subject.hpp"

namespace engine {

// Per-engine channel of platform input events, delivered during the Input phase.
class PlatformEvents final : public Service {
 public:
  explicit PlatformEvents(Engine&) {}
  const rx::Subject<FingerEvent>& fingers() const { return fingers_; }
  const rx::Subject<KeyEvent>& keys() const { return keys_; }
  void Push(const FingerEvent& e) const { fingers_.OnNext(e); }
  void Push(const KeyEvent& e) const { keys_.OnNext(e); }

 private:
  rx::Subject<FingerEvent> fingers_;
  rx::Subject<KeyEvent> keys_;
};

}  // namespace engine
