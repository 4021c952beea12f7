#pragma once
// Reads the default framebuffer back: the desktop and the browser platforms take their
// screenshots through this.
#include <cstdint>
#include <vector>

namespace engine {

// RGBA bytes of a width x height framebuffer, bottom row first; false on a GL error.
bool ReadFramebufferPixels(int width, int height, std::vector<std::uint8_t>& rgba);

}  // namespace engine
