#pragma once
// Puts the current level scene "Level{n}" beside the persistent scene "Game" and announces
// when it is ready. Continue, back and retry all reload "Game" from scratch.
#include "engine/core/asset.hpp"
#include "game/flow/level_elements.hpp"
#include "game/events/game_event.hpp"

namespace NookGame {
class GameLevel;
class LevelSystem;
}  // namespace NookGame
namespace GameAssets::Scripts::Level {
class Zoning;
}

namespace NookFramework {

class LevelLoader : public engine::Asset {
 public:
  static constexpr const char* kPersistentScene = "Game";

  // Called once after each load of the persistent scene.
  void LoadFirstLevel();
  void LoadNextLevel();
  void LoadPreviousLevel();
  void RestartLevel();

  NookGame::GameLevel* CurrentLevel() const { return currentLevel_; }
  const LevelElements& CurrentLevelElements() const { return currentLevelElements_; }

  NookGame::LevelSystem* levelSystem = nullptr;
  Relayworks::GameEvent* onNextLevelLoaded = nullptr;
  GameAssets::Scripts::Level::Zoning* zoning = nullptr;  // kept for the designer; no loader operation uses it

 private:
  void LoadLevelAsync(int n, std::function<void(const LevelElements&)> callback);
  void RaiseNextLevelLoaded();
  void Load();

  LevelElements currentLevelElements_;
  NookGame::GameLevel* currentLevel_ = nullptr;
};

}  // namespace NookFramework
