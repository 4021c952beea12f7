// --map N --out FILE.png: level N from above with the solver's way and the figures.
#include <cstdio>
#include <stdexcept>

#include "app/mode_table.hpp"
#include "tools/map/level_map.hpp"
#include "tools/solver/solver.hpp"
#include "tools/report/level_report.hpp"

namespace app {

namespace {

// The status tells whether the map was written, not whether the level was solved: an unsolved
// level that has a picture is still drawn and returns 0.
int RunMap(const std::string& contentDir, int level, const std::string& out) {
  solver::LevelPicture picture;
  const report::LevelFigures f = report::Measure(contentDir, level, 20, 200, &picture);
  // Measure fills the picture on the way; a level of 0 in it is taken as nothing to draw, and the
  // solver's reason is printed instead.
  if (picture.level == 0) {
    std::fprintf(stderr, "Level%d: %s\n", level, f.solve.why.c_str());
    return 2;
  }
  try {
    map::DrawLevelMap(picture, f.solve, report::Summary(f)).WritePng(out);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  std::printf("wrote %s: Level%d, %s\n", out.c_str(), level, report::Summary(f).c_str());
  return 0;
}

}  // namespace

// A missing --out is refused before the mode starts. The true passed to RunLevelTool then has the
// path tested for writing before the measuring begins.
extern const ModeEntry kMapMode{nullptr, opt::kMap, Headless::Either, {opt::kOut},
                         [](const CommandLine& cl) -> std::string {
                           return cl.Has(opt::kOut) ? "" : "--map needs --out FILE.png";
                         },
                         [](CommandLine& cl) {
                           return RunLevelTool(cl.levels, true, [&] {
                             return RunMap(cl.attempt.contentDir, cl.levels.map, cl.levels.out);
                           });
                         }};

}  // namespace app
