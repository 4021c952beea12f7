// --headless: the game (or --scene NAME) for --frames N frames at 1/60 s each; prints the
// result line and exits 0, or prints the loader's message and exits 1. --print-tree adds
// every scene's objects with their positions and rotations.
#include <cstdio>

#include "app/mode_table.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "game/services/log_controller.hpp"
#include "tools/playback/walkthrough_session.hpp"

namespace app {

namespace {

// Walks depth first, printing a parent before its children. The width given to %*s pads an empty
// string, so depth 1 indents by two spaces and depth 3 by six.
void PrintTree(engine::GameObject& go, int depth) {
  const auto p = go.transform().position();
  const auto e = go.transform().eulerAngles();
  // Adding 0.0f turns a negative zero into a plain zero, so an exact -0.0 prints as 0.000 and not
  // as -0.000.
  std::printf("%*s%s%s  position (%.3f, %.3f, %.3f)  rotation (%.1f, %.1f, %.1f)\n", depth * 2, "", go.name().c_str(),
              go.activeSelf() ? "" : " [inactive]", p.x + 0.0f, p.y + 0.0f, p.z + 0.0f, e.x + 0.0f, e.y + 0.0f, e.z + 0.0f);
  for (engine::Transform* c : go.transform().children()) PrintTree(c->gameObject(), depth + 1);
}

int RunHeadless(const CommandLine& cl) {
  const AttemptFlags& f = cl.attempt;
  const std::string sceneName = cl.scene.empty() ? "Game" : cl.scene;
  // A negative count means --frames was not given: 600 frames at 1/60 s are 10 s of game time. An
  // explicit 0 stays 0.
  const int frames = f.frames < 0 ? 600 : f.frames;
  engine::EngineOptions options;
  options.contentDir = f.contentDir;
  options.dataDir = f.dataDir;
  options.seed = f.seed;
  options.headless = true;
  engine::Engine eng(options);
  GameAssets::Scripts::LogController::Install(eng);
  // Level 0 keeps the stored level. The choice takes effect on the next load, so it must come
  // before LoadScene.
  if (f.level > 0)
    if (std::string problem = playback::OpenLevelOnNextLoad(eng, f.level); !problem.empty()) {
      std::fprintf(stderr, "%s\n", problem.c_str());
      return 1;
    }
  // Levels load later, beside the first scene: their failures end a headless run too.
  int loadFailures = 0;
  // Subscribed before LoadScene so that a failure of the first load counts too. The handler holds
  // a reference to the local counter.
  auto failed = eng.scenes().loadFailed().Subscribe([&loadFailures](const std::string&) { ++loadFailures; });
  eng.scenes().LoadScene(sceneName, engine::LoadSceneMode::Single);
  eng.Run(frames, 1.0f / 60.0f);
  failed.Dispose();
  // With a failed load, neither the result line nor the tree is printed.
  if (loadFailures > 0) return 1;
  std::printf("scene %s: %d frames, game time %.3f s\n", sceneName.c_str(), frames, eng.time().time());
  if (cl.printTree)
    for (auto& scene : eng.scenes().scenes()) {
      std::printf("%s\n", scene->name().c_str());
      for (engine::GameObject* root : scene->GetRootGameObjects()) PrintTree(*root, 1);
    }
  return 0;
}

int RunHeadlessGuarded(CommandLine& cl) {
  return GuardedRun([&] { return RunHeadless(cl); });
}

}  // namespace

// An empty scene or "Game" is turned down by the last function, and the search goes on to the
// headless game below. --level is not among the options here, so giving it with another scene is
// refused.
extern const ModeEntry kHeadlessSceneMode{
    "a headless --scene run", opt::kScene, Headless::Only,
    {opt::kHeadless, opt::kFrames, opt::kSeed, opt::kDataDir, opt::kProfile, opt::kPrintTree}, nullptr, RunHeadlessGuarded,
    [](const CommandLine& cl) { return !cl.scene.empty() && cl.scene != "Game"; }};
// Has no trigger, so --headless alone is enough to match it. It still takes --scene, because
// "--scene Game" ends up here.
extern const ModeEntry kHeadlessGameMode{
    "the headless game", nullptr, Headless::Only,
    {opt::kHeadless, opt::kScene, opt::kLevel, opt::kFrames, opt::kSeed, opt::kDataDir, opt::kProfile, opt::kPrintTree},
    nullptr, RunHeadlessGuarded};

}  // namespace app
