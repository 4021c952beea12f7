#pragma once
// Tells the analytics SDK when a level attempt starts and how it ended. Wired in content to
// the game-started, game-lost and game-won events.
#include <string>

#include "engine/core/asset.hpp"

namespace game {

class Currency;
class LevelSystem;

class QuillonReporter : public engine::Asset {
 public:
  // Applies `endpoint` to the SDK stand-in (empty: nothing leaves the machine).
  void OnEnable() override;

  void OnGameStart();
  void OnGameLost();
  void OnGameWon();

  // "Level" and the 0-based display index, no space.
  std::string LevelNumber() const;

  Currency* currency = nullptr;
  LevelSystem* levels = nullptr;
  std::string endpoint;

 private:
  void Finished(bool levelComplete);
};

}  // namespace game
