// --check-levels: one line per unsound level; 0 when every level is sound.
#include <cstdio>

#include "app/mode_table.hpp"
#include "engine/core/load_context.hpp"
#include "tools/levels/level_scene.hpp"
#include "tools/playback/walkthrough_level_check.hpp"

namespace app {

namespace {

int RunLevelCheck(const std::string& contentDir) {
  std::vector<std::string> problems = playback::CheckLevels(contentDir);
  // A built scene that is not what its level file builds would be lost at the next build.
  try {
    for (std::string& stale : levels::StaleLevels(contentDir)) problems.push_back(std::move(stale));
  } catch (const engine::ContentError& e) {
    problems.push_back(e.what());
  }
  for (const std::string& p : problems) std::printf("%s\n", p.c_str());
  if (problems.empty()) std::printf("every level of %s/build.json loads beside Game\n", contentDir.c_str());
  return problems.empty() ? 0 : 1;
}

}  // namespace

extern const ModeEntry kCheckLevelsMode{nullptr, opt::kCheckLevels, Headless::Either, {}, nullptr,
                                 [](CommandLine& cl) { return RunLevelCheck(cl.attempt.contentDir); }};

}  // namespace app
