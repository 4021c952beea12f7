// --scene NAME in a window: the scene until closed, or for --frames N frames, with a PNG of
// the last one for --screenshot FILE.
#include "app/mode_table.hpp"
#include "app/profile_flag.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/platform.hpp"
#include "engine/runtime/run_loop.hpp"

namespace app {

extern const ModeEntry kSceneWindowMode{
    "a --scene window", opt::kScene, Headless::Never,
    {opt::kFrames, opt::kScreenshot, opt::kSeed, opt::kDataDir, opt::kFullscreen, opt::kTiming, opt::kWindow, opt::kProfile},
    nullptr,
    [](CommandLine& cl) {
      return GuardedRun([&] {
        return RunInWindow(cl.attempt, {}, [&](engine::Engine& eng) {
          if (cl.profile) cl.profile->InstallOverlay(eng);
          eng.scenes().LoadScene(cl.scene, engine::LoadSceneMode::Single);
          engine::LoopOptions loop;
          loop.frames = cl.attempt.frames;
          loop.screenshot = cl.attempt.screenshot;
          loop.firstFramePresented = cl.attempt.firstFramePresented;
          return engine::RunLoop(eng, eng.GetService<engine::PlatformService>().platform(), loop);
        });
      });
    },
    [](const CommandLine& cl) { return !cl.scene.empty() && cl.scene != "Game"; }};

}  // namespace app
