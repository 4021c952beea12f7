// --pose-sheet FILE [--pose-sheet-only TEXT]: a PNG of every character in every state, each
// labelled; a figure that reaches out of its cell is named on stderr.
#include <cstdio>

#include "app/mode_table.hpp"
#include "app/pose_sheet_labels.hpp"
#include "engine/anim/pose_sheet.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/platform.hpp"
#include "engine/runtime/run_loop.hpp"
#include "engine/ui/world_labels.hpp"

namespace app {

namespace {

// A figure outside its cell is only reported; the sheet is still drawn and the status still comes
// from RunLoop.
int RunPoseSheet(engine::Engine& eng, const CommandLine& cl) {
  const engine::PoseSheet built = engine::BuildPoseSheet(eng, cl.poseSheetOnly);
  for (const engine::PoseSheetCell& c : built.cells)
    if (!c.Fits())
      std::fprintf(stderr, "pose sheet: %s in %s reaches out of its cell (figure x %.2f..%.2f y %.2f..%.2f, cell x %.2f..%.2f y %.2f..%.2f)\n",
                   c.character.c_str(), c.state.c_str(), c.figure.min.x, c.figure.max.x, c.figure.min.y, c.figure.max.y,
                   c.cell.min.x, c.cell.max.x, c.cell.min.y, c.cell.max.y);
  // A named local, so the captions last until RunLoop returns; a temporary would be destroyed
  // before the first frame.
  const engine::WorldLabels named(eng, PoseSheetLabels(built));
  engine::LoopOptions sheet;
  // The screenshot is of the last frame, so with two frames the PNG shows the second.
  sheet.frames = 2;
  sheet.screenshot = cl.poseSheet;
  return engine::RunLoop(eng, eng.GetService<engine::PlatformService>().platform(), sheet);
}

}  // namespace

extern const ModeEntry kPoseSheetMode{nullptr, opt::kPoseSheet, Headless::Either, {opt::kPoseSheetOnly}, nullptr,
                               [](CommandLine& cl) {
                                 return GuardedRun([&] {
                                   // nullopt keeps the command line's data folder, true installs
                                   // the game's log switch, and the sheet gets its own 2400 by
                                   // 1500 window in place of --window's size. A window that cannot
                                   // open ends in GuardedRun with status 1.
                                   return RunInWindow(cl.attempt, {std::nullopt, true, 2400, 1500},
                                                      [&](engine::Engine& eng) { return RunPoseSheet(eng, cl); });
                                 });
                               }};

}  // namespace app
