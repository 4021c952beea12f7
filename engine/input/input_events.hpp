#pragma once
// What the platform layer hands the input module each frame. Positions are window pixels,
// origin at the top left, y growing downwards; key codes are SDL keycodes.
#include "engine/math/math.hpp"

namespace engine {

struct FingerEvent {
  enum class Phase { Down, Move, Up };
  int id = 0;
  Vector2 position{0, 0};
  Phase phase = Phase::Down;
};

struct KeyEvent {
  int key = 0;
  bool down = false;
};

// The SDL keycodes the input module reacts to, spelled out so that this layer needs no SDL
// header (the web backend translates DOM key names into the same numbers).
namespace keys {
inline constexpr int kRight = 0x4000004F;
inline constexpr int kLeft = 0x40000050;
inline constexpr int kDown = 0x40000051;
inline constexpr int kUp = 0x40000052;
inline constexpr int kW = 'w';
inline constexpr int kA = 'a';
inline constexpr int kS = 's';
inline constexpr int kD = 'd';
}  // namespace keys

}  // namespace engine
