#pragma once
// What the input module reads of the platform's events (engine/platform/events.hpp):
// positions in drawable pixels, origin bottom left, y up; SDL keycodes.
#include "engine/platform/events.hpp"

namespace engine {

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
