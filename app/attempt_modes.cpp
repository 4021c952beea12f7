// What the attempt and window modes share. Headless attempts print one line and exit 0 won,
// 1 lost, 2 timed out or bad content; windowed ones run the game until the window closes.
#include <cstdio>
#include <stdexcept>

#include "app/modes.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/load_context.hpp"
#include "engine/input/touch.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/renderer.hpp"
#include "engine/runtime/run_loop.hpp"
#include "game/flow/level_loader.hpp"
#include "game/services/log_controller.hpp"
#include "tools/playback/walkthrough_attempt.hpp"

namespace app {

// Carries over only what an attempt itself needs; window size, frames and screenshot stay in the
// flags, where RunWindow and RunInWindow read them.
playback::AttemptOptions AttemptOptionsOf(const AttemptFlags& f) {
  playback::AttemptOptions o;
  o.contentDir = f.contentDir;
  o.seed = f.seed;
  o.level = f.level;
  o.record = f.record;
  o.keepLog = f.keepLog;
  return o;
}

int ReportAttempt(const playback::AttemptResult& r) {
  std::printf("%s\n", playback::DescribeResult(r).c_str());
  return playback::ExitStatus(r);
}

// Runs the game in a window through RunInWindow: `prepare` sets the engine up, then the persistent
// scene loads and the loop runs. The result is the loop's status, or 2 if `prepare` returns a
// problem, in which case no scene is loaded.
int RunWindow(const AttemptFlags& f, const std::string& dataDir,
              const std::function<std::string(engine::Engine&, Keep&)>& prepare,
              std::function<float(std::int64_t)> frameTime) {
  WindowEngine how;
  how.dataDir = dataDir;
  how.logController = !f.keepLog;
  return RunInWindow(f, how, [&](engine::Engine& eng) {
    eng.GetService<engine::Touch>();
    Keep keep;
    if (std::string problem = prepare(eng, keep); !problem.empty()) {
      std::fprintf(stderr, "%s\n", problem.c_str());
      return 2;
    }
    // Loaded after `prepare`, because a caller may arm something there that takes effect at the
    // next load, as the game window does with its level.
    eng.scenes().LoadScene(NookFramework::LevelLoader::kPersistentScene, engine::LoadSceneMode::Single);
    engine::LoopOptions loop;
    loop.frames = f.frames;
    loop.screenshot = f.screenshot;
    loop.firstFramePresented = f.firstFramePresented;
    loop.frameTime = frameTime;
    const int status = engine::RunLoop(eng, eng.GetService<engine::PlatformService>().platform(), loop);
    // Let go while the engine is still alive; RunInWindow destroys it once this callback has
    // returned.
    keep.reset();
    return status;
  });
}

int RunInWindow(const AttemptFlags& f, const WindowEngine& how, const std::function<int(engine::Engine&)>& run) {
  engine::EngineOptions options;
  options.contentDir = f.contentDir;
  options.dataDir = how.dataDir ? *how.dataDir : f.dataDir;
  options.seed = f.seed;
  options.headless = false;
  engine::Engine eng(options);
  if (how.logController) GameAssets::Scripts::LogController::Install(eng);
  // The platform comes first so that the renderer, made after it, is torn down first.
  auto& platformService = eng.GetService<engine::PlatformService>();
  engine::WindowOptions window;
  window.fullscreen = f.fullscreen;
  // A size counts only when both sides are positive; otherwise the defaults of WindowOptions
  // stand.
  if (f.windowWidth > 0 && f.windowHeight > 0) {
    window.width = f.windowWidth;
    window.height = f.windowHeight;
  }
  // Applied second, so the caller's size wins: flags of 540 by 960 with a `how` of 800 by 600 open
  // 800 by 600.
  if (how.width > 0 && how.height > 0) {
    window.width = how.width;
    window.height = how.height;
  }
  platformService.Set(engine::MakeWindowPlatform(window));
  eng.GetService<engine::Renderer>().InitGl();
  return run(eng);
}

// Turns a content error or any other runtime_error into a message and status 1; other exceptions
// pass through. The ContentError handler has to stay first, or bad content would be reported as a
// window that cannot open.
int GuardedRun(const std::function<int()>& run) {
  try {
    return run();
  } catch (const engine::ContentError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "cannot open the game window: %s\n", e.what());
    return 1;
  }
}

}  // namespace app
