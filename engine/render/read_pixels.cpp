/*
 * Copies the default framebuffer's pixels into the caller's vector, resized here to four bytes per
 * pixel.
 */
#include "engine/render/read_pixels.hpp"

#include "engine/render/gl.hpp"

namespace engine {

bool ReadFramebufferPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Rows follow one another without padding, as the size above assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
