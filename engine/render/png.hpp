#pragma once
// PNG bytes from RGBA pixels, in memory, so that the file is written whole by the caller.
#include <cstdint>
#include <string>

namespace engine {

// `bottomFirst`: rows arrive bottom first (GL's read-back order). Empty when encoding fails.
std::string EncodePng(const std::uint8_t* rgba, int width, int height, bool bottomFirst);

}  // namespace engine
