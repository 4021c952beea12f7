// The level maker's modes. Each prints what it did and returns the exit status.
#include "app/level_modes.hpp"

#include <cstdio>

#include "engine/core/load_context.hpp"
#include "tools/levels/level_scene.hpp"

namespace app {

int RunBuildLevels(const std::string& contentDir) {
  try {
    for (const std::string& line : levels::WriteLevels(contentDir)) std::printf("%s\n", line.c_str());
  } catch (const engine::ContentError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace app
