#pragma once
// Movement keys as one synthetic finger, so that everything played with a touch (joystick,
// hiding on lift) can be played from a keyboard: the first movement key pressed puts the
// finger down, the last one released lifts it, and the held keys give its direction.
#include <cstdint>

#include "engine/input/input_events.hpp"

namespace engine {

class KeyboardFinger {
 public:
  enum class Change { None, Down, Move, Up };

  // What the finger did because of this key. Other keys, key repeats and releases of keys
  // that were not held change nothing.
  Change OnKey(const KeyEvent& event);
  void Reset() { held_ = 0; }

  bool down() const { return held_ != 0; }
  // Right and screen-up are positive; unit length or zero (opposite keys cancel).
  Vector2 direction() const;

 private:
  std::uint8_t held_ = 0;  // one bit per movement key
};

}  // namespace engine
