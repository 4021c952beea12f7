/*
 * Opens the scene of the current level and tells the game when it is there. LoadFirstLevel takes
 * the zero-based index from the level system, adds one for the scene number, and either uses the
 * open scene or loads it; both ways end in RaiseNextLevelLoaded. The next, previous and restart
 * commands open no level themselves: they change the index where needed and reload the persistent
 * scene, after which LoadFirstLevel has to be called again.
 */
#include "game/flow/level_loader.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/log.hpp"
#include "game/events/game_event.hpp"
#include "game/flow/level_coverage.hpp"
#include "game/flow/level_system.hpp"

namespace NookFramework {

namespace {
std::string LevelSceneName(int n) { return fmt::format("Level{0}", n); }
}  // namespace

// A null scene, or one without a matching root, gives elements whose root is null; callers must
// test for that.
LevelElements LevelExtensions::GetNextLevelElements(engine::Scene* scene, int index) {
  EnvironmentRoot* root = nullptr;
  if (scene)
    for (engine::GameObject* go : scene->GetRootGameObjects())
      if ((root = go->GetComponent<EnvironmentRoot>())) break;
  return LevelElements(index, scene, root);
}

void LevelExtensions::LoadLevelAsync(int index, std::function<void(engine::Scene*)> onCompleted) {
  const std::string name = LevelSceneName(index);
  auto op = engine::Engine::Get().scenes().LoadSceneAsync(name, engine::LoadSceneMode::Additive);
  // The callback runs after this function has returned, so it holds its own copies of the name and
  // of onCompleted. A failed load is logged and onCompleted is not called.
  op->OnCompleted([name, onCompleted](engine::AsyncOperation& done) {
    if (done.failed()) {
      engine::Log::Error(fmt::format("level loader: could not open \"{}\": {}", name, done.error()));
      return;
    }
    onCompleted(engine::Engine::Get().scenes().GetSceneByName(name));
  });
}

void LevelLoader::OnEnable() {
  engine::Engine& engine = engine::Engine::Get();
  // Throws on bad content, in which case the scene check below is not installed.
  RequireLevelCoverage(engine, levelSystem);
  engine.scenes().SetSceneCheck(&CheckLevelScene);
}

void LevelLoader::LoadFirstLevel() {
  if (!levelSystem) {
    engine::Log::Error(fmt::format("{}: LoadFirstLevel needs levelSystem set", asset_id()));
    return;
  }
  // Index 0 is scene "Level1".
  const int n = levelSystem->CurrentLevelIndex() + 1;
  if (engine::Scene* open = engine::Engine::Get().scenes().GetSceneByName(LevelSceneName(n))) {
    currentLevelElements_ = LevelExtensions::GetNextLevelElements(open, n);
    RaiseNextLevelLoaded();
    return;
  }
  // The callback keeps a plain pointer to this loader, which must therefore outlive the load.
  LoadLevelAsync(n, [this](const LevelElements& elements) {
    currentLevelElements_ = elements;
    RaiseNextLevelLoaded();
  });
}

void LevelLoader::LoadLevelAsync(int n, std::function<void(const LevelElements&)> callback) {
  // The count includes "Game": with three level scenes it is 4, so n = 3 stays (4 < 4 is false)
  // and n = 4 becomes 1.
  auto& scenes = engine::Engine::Get().scenes();
  // Not a modulo: every number past the last level scene opens "Level1".
  if (scenes.sceneCountInBuildSettings() < n + 1) n = 1;
  // LoadFirstLevel has already handled an open scene n, so this finds one only when n was changed
  // to 1.
  if (engine::Scene* open = scenes.GetSceneByName(LevelSceneName(n))) scenes.UnloadSceneAsync(open);
  LevelExtensions::LoadLevelAsync(n, [n, callback](engine::Scene* scene) {
    callback(LevelExtensions::GetNextLevelElements(scene, n));
  });
}

void LevelLoader::RaiseNextLevelLoaded() {
  // Set before Init and the event, so both see the new level. It is null when there is no current
  // level or it is not a GameLevel, and Init then receives null.
  currentLevel_ = levelSystem ? dynamic_cast<NookGame::GameLevel*>(levelSystem->Current()) : nullptr;
  if (EnvironmentRoot* root = currentLevelElements_.GetEnvironmentRoot())
    root->Init(currentLevel_);
  else
    engine::Log::Warning(fmt::format("{}: level scene has no root object with an EnvironmentRoot", asset_id()));
  // Raised also when no root was found; the warning does not stop the level.
  if (onNextLevelLoaded) onNextLevelLoaded->Raise();
}

// The index must move before the reload, because LoadFirstLevel reads it afterwards to choose the
// scene.
void LevelLoader::LoadNextLevel() {
  if (levelSystem) levelSystem->ProceedToNextLevel();
  Load();
}

void LevelLoader::LoadPreviousLevel() {
  if (levelSystem) levelSystem->ProceedToPreviousLevel();
  Load();
}

void LevelLoader::RestartLevel() { Load(); }

void LevelLoader::Load() { engine::Engine::Get().scenes().LoadScene(kPersistentScene, engine::LoadSceneMode::Single); }

ENGINE_REFLECT(LevelLoader, "LevelLoader") {
  type.base<engine::Asset>()
      .ENGINE_FIELD(levelSystem)
      .ENGINE_FIELD(onNextLevelLoaded)
      .ENGINE_FIELD(zoning)
      .ENGINE_METHOD(LoadFirstLevel)
      .ENGINE_METHOD(LoadNextLevel)
      .ENGINE_METHOD(LoadPreviousLevel)
      .ENGINE_METHOD(RestartLevel);
}

ENGINE_REFLECT(EnvironmentRoot, "EnvironmentRoot") { type.base<engine::Component>(); }

}  // namespace NookFramework
