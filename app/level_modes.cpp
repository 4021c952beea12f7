#include "app/level_modes.hpp"

#include <cstdio>

#include "engine/core/file_write.hpp"
#include "engine/core/load_context.hpp"

namespace app {

int RunLevelTool(const LevelFlags& f, bool checkOut, const std::function<int()>& run) {
  try {
    // Minutes of solving are not spent on an output that cannot be written.
    if (checkOut && !f.out.empty())
      if (std::string why = engine::CheckWritable(f.out); !why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 2;
      }
    return run();
  } catch (const engine::ContentError& e) {  // a level file the listing refuses, a missing content folder
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}

}  // namespace app
