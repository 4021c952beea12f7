/*
 * Selects SDL's offscreen video driver through the environment, replacing any earlier choice.
 */
#include "tests/support/gl_driver.hpp"

#include <cstdlib>

namespace engine {

void UseOffscreenGl() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

}  // namespace engine
