#pragma once
// Tells the analytics SDK when a level attempt starts and how it ended. Wired in content to
// the game-started, game-lost and game-won events.
#include <string>

#include "engine/core/asset.hpp"

namespace NookGame {
class LevelSystem;
}
namespace GameAssets::Scripts {
class Currency;
}

namespace GameAssets::Scripts::Network {

class QuillonReporter : public engine::Asset {
 public:
  // Applies `endpoint` to the SDK stand-in (empty: nothing leaves the machine).
  void OnEnable() override;

  void OnGameStart();
  void OnGameLost();
  void OnGameWon();

  // "Level" and the 0-based display index, no space.
  std::string LevelNumber() const;

  Scripts::Currency* currency = nullptr;
  NookGame::LevelSystem* levels = nullptr;
  std::string endpoint;

 private:
  void Finished(bool levelComplete);
};

}  // namespace GameAssets::Scripts::Network
