// --build-levels: writes each level's scene and asset, then checks where each level puts its
// people and things; 0 when every level built and stands on open floor.
#include <cstdio>
#include <stdexcept>

#include "app/mode_table.hpp"
#include "tools/levels/level_scene.hpp"
#include "tools/levels/placement_check.hpp"

namespace app {

namespace {

int RunBuildLevels(const std::string& contentDir) {
  try {
    for (const std::string& line : levels::WriteLevels(contentDir)) std::printf("%s\n", line.c_str());
    const std::vector<std::string> misplaced = levels::CheckPlacements(contentDir);
    for (const std::string& m : misplaced) std::fprintf(stderr, "%s\n", m.c_str());
    if (!misplaced.empty()) return 1;
  } catch (const std::runtime_error& e) {  // bad content, or a file that cannot be written
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace

extern const ModeEntry kBuildLevelsMode{nullptr, opt::kBuildLevels, Headless::Either, {}, nullptr, [](CommandLine& cl) {
                                   return RunLevelTool(cl.levels, false,
                                                       [&] { return RunBuildLevels(cl.attempt.contentDir); });
                                 }};

}  // namespace app
