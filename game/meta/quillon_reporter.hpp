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

  // Reports the start once per attempt. The start screen goes away a frame after the
  // game-started event (listeners answer on the next frame), so a second finger in that
  // frame (a quick double tap, or a walkthrough's touch followed by its first move)
  // starts the game again; an attempt ends with a win or a loss, or with a fresh load of
  // the persistent scene.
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
  bool startReported_ = false;
  int startScene_ = -1;  // handle of the persistent scene the start was reported in
};

}  // namespace GameAssets::Scripts::Network
