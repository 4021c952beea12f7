/*
 * Encodes RGBA pixels through stb_image_write, whose callback appends each chunk of output to the
 * string returned.
 */
#include "engine/render/png.hpp"

#include <stb_image_write.h>

namespace engine {

std::string EncodePng(const std::uint8_t* rgba, int width, int height, bool bottomFirst) {
  std::string out;
  stbi_flip_vertically_on_write(bottomFirst ? 1 : 0);
  const int ok = stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
      },
      &out, width, height, 4, rgba, width * 4);
  // The flip flag is global to the library, so it goes back to 0.
  stbi_flip_vertically_on_write(0);
  if (!ok) out.clear();
  return out;
}

}  // namespace engine
