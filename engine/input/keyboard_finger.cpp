/*
 * Keeps the held movement keys as bits of one byte and tells what each key event did to the
 * finger. OnKey compares the byte and the direction from before and after the event.
 */
#include "engine/input/keyboard_finger.hpp"

namespace engine {

namespace {

struct KeyBit {
  int key;
  std::uint8_t bit;
};
// Each direction has two bits, one per key, so releasing W while the up arrow is held keeps the
// lean.
constexpr std::uint8_t kUpBits = 0x01 | 0x02;
constexpr std::uint8_t kDownBits = 0x04 | 0x08;
constexpr std::uint8_t kLeftBits = 0x10 | 0x20;
constexpr std::uint8_t kRightBits = 0x40 | 0x80;
constexpr KeyBit kKeys[] = {
    {keys::kUp, 0x01},   {keys::kW, 0x02}, {keys::kDown, 0x04},  {keys::kS, 0x08},
    {keys::kLeft, 0x10}, {keys::kA, 0x20}, {keys::kRight, 0x40}, {keys::kD, 0x80},
};

// Keys come in lower case; an upper-case letter from a backend that forgot still counts.
int Fold(int key) { return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key; }

}  // namespace

KeyboardFinger::Change KeyboardFinger::OnKey(const KeyEvent& event) {
  const int key = Fold(event.key);
  std::uint8_t bit = 0;
  for (const KeyBit& k : kKeys)
    if (k.key == key) bit = k.bit;
  if (bit == 0) return Change::None;

  const std::uint8_t before = held_;
  const Vector2 dirBefore = direction();
  if (event.down)
    held_ |= bit;
  else
    held_ &= static_cast<std::uint8_t>(~bit);
  if (held_ == before) return Change::None;  // repeat, or release of a key not held
  if (before == 0) return Change::Down;
  if (held_ == 0) return Change::Up;
  // Adding the up arrow to a held W changes the bits but not the direction: None. Adding S cancels
  // to zero, which is a Move, as the finger is still down.
  return direction() == dirBefore ? Change::None : Change::Move;
}

Vector2 KeyboardFinger::direction() const {
  const float x = ((held_ & kRightBits) ? 1.0f : 0.0f) - ((held_ & kLeftBits) ? 1.0f : 0.0f);
  const float y = ((held_ & kUpBits) ? 1.0f : 0.0f) - ((held_ & kDownBits) ? 1.0f : 0.0f);
  // 1 / sqrt(2) brings a diagonal back to length 1.
  if (x != 0 && y != 0) return Vector2(x, y) * 0.70710678f;
  return {x, y};
}

}  // namespace engine
