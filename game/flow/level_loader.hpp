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

namespace NookFramework {

class LevelLoader : public engine::Asset {
 public:
  static constexpr const char* kPersistentScene = "Game";

  // Refuses content whose build list or level system does not cover every level scene
  // (a ContentError naming each file and path), and from then on refuses a level scene
  // that lacks what a level needs, at its load.
  void OnEnable() override;

  // Called once after each load of the persistent scene.
  void LoadFirstLevel();
  void LoadNextLevel();
  void LoadPreviousLevel();
  void RestartLevel();

  NookGame::GameLevel* CurrentLevel() const { return currentLevel_; }
  const LevelElements& CurrentLevelElements() const { return currentLevelElements_; }

  NookGame::LevelSystem* levelSystem = nullptr;
  Relayworks::GameEvent* onNextLevelLoaded = nullptr;
  // The zoning asset, kept for the designer; no loader operation uses it, so any asset will do
  // and flow need not know the screens' types.
  engine::Asset* zoning = nullptr;

 private:
  void LoadLevelAsync(int n, std::function<void(const LevelElements&)> callback);
  void RaiseNextLevelLoaded();
  void Load();

  LevelElements currentLevelElements_;
  NookGame::GameLevel* currentLevel_ = nullptr;
};

}  // namespace NookFramework
