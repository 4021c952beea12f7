#pragma once
// The seam between the platform backends and the input layer. A backend pushes what the
// player did; the touch facility and the keyboard mapping subscribe.
// Screen positions are in drawable pixels with the origin at the bottom left, y up.
#include "engine/core/engine.hpp"
#include "engine/math/math.hpp"
#include "engine/rx/subject.hpp"

namespace engine {

struct FingerEvent {
  enum Phase { Down, Move, Up };
  int id = 0;  // the left mouse button is finger 0; touch fingers follow
  Vector2 position{0.0f};
  Phase phase = Down;
};

// The engine's own key codes: a printable key is its lower-case ASCII character, the others
// sit above 0xff. Each backend translates its own codes (SDL keycodes, DOM key names) into
// these; recordings store them, so the numbers never change.
namespace keys {
inline constexpr int kNone = 0;
inline constexpr int kEnter = '\r';
inline constexpr int kEscape = 27;
inline constexpr int kSpace = ' ';
inline constexpr int kW = 'w';
inline constexpr int kA = 'a';
inline constexpr int kS = 's';
inline constexpr int kD = 'd';
inline constexpr int kRight = 0x101;
inline constexpr int kLeft = 0x102;
inline constexpr int kDown = 0x103;
inline constexpr int kUp = 0x104;
inline constexpr int kF1 = 0x111;  // F1 to F12 follow in order
inline constexpr int kF3 = kF1 + 2;
inline constexpr int kF11 = kF1 + 10;
}  // namespace keys

struct KeyEvent {
  int key = keys::kNone;  // one of keys::
  bool down = true;
};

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
