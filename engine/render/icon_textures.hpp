#pragma once
// Icons painted at start-up for the UI: white shapes with a dark rim, so they read on any
// background and take a tint. "hand" is a hand pointing up (the finger on the screen),
// "gear" the settings wheel.
#include <string>

#include "engine/render/texture.hpp"

namespace engine {

// False when `kind` names no icon.
bool PaintIcon(Texture& texture, const std::string& kind, int size);
bool IsIconKind(const std::string& kind);

}  // namespace engine
