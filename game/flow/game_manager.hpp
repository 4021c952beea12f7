#pragma once
// Whether a level attempt is running and how it ended. The three commands set the flags
// first, then announce themselves; everything else reacts to the events.
#include "engine/core/asset.hpp"
#include "game/events/game_event.hpp"

namespace NookGame {


class GameManager : public engine::Asset {
 public:
  void StartGame();
  // Lost, then ended, then the failure haptic (played only while vibration is on).
  void LoseGame();
  void WinGame();

  bool IsGameStarted() const { return isGameStarted_; }
  bool IsGameEnded() const { return isGameEnded_; }

  Relayworks::GameEventBase<>* onGameStarted = nullptr;
  Relayworks::GameEventBase<>* onGameWon = nullptr;
  Relayworks::GameEventBase<>* onGameLost = nullptr;
  Relayworks::GameEventBase<>* onGameEnded = nullptr;

 private:
  bool isGameStarted_ = false;
  bool isGameEnded_ = false;
};

}  // namespace NookGame
