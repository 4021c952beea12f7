#include "engine/platform/key_names.hpp"

#include "engine/platform/events.hpp"

namespace engine {

int KeyOfDomName(const std::string& name) {
  if (name == "ArrowRight") return keys::kRight;
  if (name == "ArrowLeft") return keys::kLeft;
  if (name == "ArrowDown") return keys::kDown;
  if (name == "ArrowUp") return keys::kUp;
  if (name == "Escape") return keys::kEscape;
  if (name == "Enter") return keys::kEnter;
  // Printable keys: the lower-case character. Function keys stay the browser's (F11 is its
  // full screen), so they are not taken.
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    if (c >= ' ' && c <= '~') return c;
  }
  return keys::kNone;
}

int KeyOfSdlKeycode(int code) {
  // Arrows (SDLK_RIGHT to SDLK_UP) and F1 to F12; SDL gives printable keys as the character.
  constexpr int kSdlRight = 0x4000004F, kSdlUp = 0x40000052, kSdlF1 = 0x4000003A, kSdlF12 = 0x40000045;
  if (code >= kSdlRight && code <= kSdlUp) return keys::kRight + (code - kSdlRight);
  if (code >= kSdlF1 && code <= kSdlF12) return keys::kF1 + (code - kSdlF1);
  return code;
}

}  // namespace engine
