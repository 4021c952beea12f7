// The game executable. With no options it opens the game in a window at the stored level
// (--level N picks one). --scene NAME shows a scene until closed, or for --frames N
// frames, writing a PNG with --screenshot FILE. Headless: loads content, runs frames at a
// fixed step, prints what happened and exits 0, or prints the loader's message and exits
// 1. The tool modes (walkthrough, record, replay, level check) live in
// app/attempt_modes.cpp; which options each mode takes, in app/cli_modes.cpp.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/pose_sheet.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/platform.hpp"
#include "engine/runtime/run_loop.hpp"
#include "app/cli_modes.hpp"
#include "app/level_modes.hpp"
#include "app/modes.hpp"
#include "app/profile_flag.hpp"
#include "app/quiet_log.hpp"
#include "engine/render/renderer.hpp"
#include "game/services/log_controller.hpp"
#include "tools/playback/walkthrough_session.hpp"

namespace {

void PrintTree(engine::GameObject& go, int depth) {
  const auto p = go.transform().position();
  const auto e = go.transform().eulerAngles();
  std::printf("%*s%s%s  position (%.3f, %.3f, %.3f)  rotation (%.1f, %.1f, %.1f)\n", depth * 2, "", go.name().c_str(),
              go.activeSelf() ? "" : " [inactive]", p.x + 0.0f, p.y + 0.0f, p.z + 0.0f, e.x + 0.0f, e.y + 0.0f, e.z + 0.0f);
  for (engine::Transform* c : go.transform().children()) PrintTree(c->gameObject(), depth + 1);
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  CLI::App app{"Sneakling: a stealth game about a crawling baby"};
  bool headless = false;
  std::string sceneName;
  int frames = -1;
  std::uint64_t seed = 1;
  std::string dataDir;
  std::string contentDir = SNEAKLING_CONTENT_DIR;
  std::string screenshot;
  bool keepLog = false;
  bool fullscreen = false;
  std::vector<int> windowSize;
  bool timing = false;
  std::string poseSheet;
  std::string poseSheetOnly;
  app::AttemptFlags attempt;
  bool checkLevels = false;
  app::LevelFlags levelFlags;
  app.add_flag("--headless", headless, "Run without a window at a fixed frame time of 1/60 s");
  app.add_option("--scene", sceneName, "Scene to show (content/scenes/NAME.json) instead of the game");
  app.add_option("--frames", frames, "Number of frames to run (headless default 600; windowed: until closed)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", screenshot, "Write a PNG of the last frame (use with --frames)");
  app.add_option("--seed", seed, "Seed of the random source");
  app.add_option("--data-dir", dataDir, "Folder of saved data (default: $XDG_DATA_HOME/sneakling)");
  app.add_option("--content", contentDir, "Content folder");
  app.add_flag("--log", keepLog, "Keep the log on for the whole run");
  app.add_flag("--fullscreen", fullscreen, "Start fullscreen (F11 toggles)");
  app.add_option("--window", windowSize, "Window size in logical pixels, WIDTH HEIGHT (default 540 960)")
      ->expected(2)
      ->check(CLI::PositiveNumber);
  app.add_flag("--timing", timing, "Print the time from start-up to the first presented frame");
  app.add_option("--pose-sheet", poseSheet, "Write a PNG of every character in every state and exit");
  app.add_option("--pose-sheet-only", poseSheetOnly, "Only the rows whose \"prefabs/Name/State\" contains this");
  app.add_option("--level", attempt.level, "Level number to play (the game, --walkthrough, --record)")
      ->check(CLI::PositiveNumber);
  app.add_option("--walkthrough", attempt.walkthrough,
                 "Play a walkthrough file headless and print the outcome; \"auto\" picks the level's own");
  app.add_option("--record", attempt.record, "Write every input of the attempt to FILE (JSON lines)");
  app.add_option("--replay", attempt.replay, "Play a recorded attempt back");
  app.add_flag("--check-levels", checkLevels, "Load every level of build.json beside Game and report what is wrong");
  app::AddLevelOptions(app, levelFlags);
  app::ProfileFlag profile(app);
  CLI11_PARSE(app, argc, argv);
  profile.Start();
  attempt.contentDir = contentDir;
  attempt.dataDir = dataDir;
  attempt.seed = seed;
  levelFlags.seed = seed;
  attempt.headless = headless;
  attempt.keepLog = keepLog;
  attempt.fullscreen = fullscreen;
  if (windowSize.size() == 2) {
    attempt.windowWidth = windowSize[0];
    attempt.windowHeight = windowSize[1];
  }
  attempt.frames = frames;
  attempt.screenshot = screenshot;
  std::vector<std::string> given;
  for (const CLI::Option* o : app.get_options())
    if (o->count() > 0 && !o->get_lnames().empty()) given.push_back("--" + o->get_lnames().front());
  const app::ModeChoice mode = app::ChooseMode(given, sceneName, headless);
  if (std::string refused = app::RefuseIgnoredOptions(mode, given); !refused.empty()) {
    std::fprintf(stderr, "%s\n", refused.c_str());
    return 2;
  }
  engine::Log::SetForcedOn(keepLog);
  // Without --log a player's or a tool's output shows only warnings and errors.
  std::optional<app::QuietLog> quiet;
  if (!keepLog) quiet.emplace();
  if (timing)
    attempt.firstFramePresented = [started] {
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
      std::printf("first frame presented %.1f ms after start\n", ms);
    };
  if (mode.mode == app::Mode::CheckLevels) return app::RunLevelCheck(contentDir);
  if (const int status = app::RunLevelMode(mode.mode, levelFlags, contentDir); status >= 0) return status;
  if (mode.mode == app::Mode::Walkthrough) return app::RunWalkthrough(attempt);
  if (sceneName.empty()) sceneName = "Game";

  try {
    if (mode.mode == app::Mode::Replay) return app::RunReplay(attempt);
    if (mode.mode == app::Mode::Record) return app::RunRecordedWindow(attempt);
    if (mode.mode == app::Mode::Game && !headless) return app::RunGameWindow(attempt);
    engine::EngineOptions options;
    options.contentDir = contentDir;
    options.dataDir = dataDir;
    options.seed = seed;
    options.headless = headless;
    engine::Engine eng(options);
    GameAssets::Scripts::LogController::Install(eng);
    if (headless) {
      if (frames < 0) frames = 600;
      if (mode.mode == app::Mode::Game && attempt.level > 0)
        if (std::string problem = game::OpenLevelOnNextLoad(eng, attempt.level); !problem.empty()) {
          std::fprintf(stderr, "%s\n", problem.c_str());
          return 1;
        }
      // Levels load later, beside the first scene: their failures end a headless run too.
      int loadFailures = 0;
      auto failed = eng.scenes().loadFailed().Subscribe([&loadFailures](const std::string&) { ++loadFailures; });
      eng.scenes().LoadScene(sceneName, engine::LoadSceneMode::Single);
      eng.Run(frames, 1.0f / 60.0f);
      failed.Dispose();
      if (loadFailures > 0) return 1;
      std::printf("scene %s: %d frames, game time %.3f s\n", sceneName.c_str(), frames, eng.time().time());
      for (auto& scene : eng.scenes().scenes()) {
        std::printf("%s\n", scene->name().c_str());
        for (engine::GameObject* root : scene->GetRootGameObjects()) PrintTree(*root, 1);
      }
      return 0;
    }
    // The platform comes first so that the renderer, made after it, is torn down first.
    auto& platformService = eng.GetService<engine::PlatformService>();
    engine::WindowOptions window;
    window.fullscreen = fullscreen;
    if (windowSize.size() == 2) {
      window.width = windowSize[0];
      window.height = windowSize[1];
    }
    if (!poseSheet.empty()) {
      window.width = 2400;
      window.height = 1500;
    }
    platformService.Set(engine::MakeWindowPlatform(window));
    eng.GetService<engine::Renderer>().InitGl();
    if (!poseSheet.empty()) {
      const engine::PoseSheet built = engine::BuildPoseSheet(eng, poseSheetOnly);
      for (const engine::PoseSheetCell& c : built.cells)
        if (!c.Fits())
          std::fprintf(stderr, "pose sheet: %s in %s reaches out of its cell (figure x %.2f..%.2f y %.2f..%.2f, cell x %.2f..%.2f y %.2f..%.2f)\n",
                       c.character.c_str(), c.state.c_str(), c.figure.min.x, c.figure.max.x, c.figure.min.y,
                       c.figure.max.y, c.cell.min.x, c.cell.max.x, c.cell.min.y, c.cell.max.y);
      engine::LoopOptions sheet;
      sheet.frames = 2;
      sheet.screenshot = poseSheet;
      return engine::RunLoop(eng, platformService.platform(), sheet);
    }
    profile.InstallOverlay(eng);
    eng.scenes().LoadScene(sceneName, engine::LoadSceneMode::Single);
    engine::LoopOptions loop;
    loop.frames = frames;
    loop.screenshot = screenshot;
    loop.firstFramePresented = attempt.firstFramePresented;
    return engine::RunLoop(eng, platformService.platform(), loop);
  } catch (const engine::ContentError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "cannot open the game window: %s\n", e.what());
    return 1;
  }
}
