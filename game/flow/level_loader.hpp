#pragma once
// Puts the current level scene "Level{n}" beside the persistent scene "Game" and announces
// when it is ready. Continue, back and retry all reload "Game" from scratch.
#include "engine/core/asset.hpp"
#include "game/flow/level_elements.hpp"
#include "game/events/game_event.hpp"

namespace game {

class GameLevel;
class LevelSystem;
class Zoning;

class LevelLoader : public engine::Asset {
 public:
  static constexpr const char* kPersistentScene = "Game";

  // Called once after each load of the persistent scene.
  void LoadFirstLevel();
  void LoadNextLevel();
  void LoadPreviousLevel();
  void RestartLevel();

  GameLevel* CurrentLevel() const { return currentLevel_; }
  const LevelElements& CurrentLevelElements() const { return currentLevelElements_; }

  LevelSystem* levelSystem = nullptr;
  Relayworks::GameEvent* onNextLevelLoaded = nullptr;
  Zoning* zoning = nullptr;  // kept for the designer; no loader operation uses it

 private:
  void LoadLevelAsync(int n, std::function<void(const LevelElements&)> callback);
  void RaiseNextLevelLoaded();
  void Load();

  LevelElements currentLevelElements_;
  GameLevel* currentLevel_ = nullptr;
};

}  // namespace game
