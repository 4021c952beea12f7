/*
 * Moves a level attempt between running and ended. Each command writes both flags before it raises
 * an event, so a listener that asks the manager during the raise already reads the new state.
 */
#include "game/flow/game_manager.hpp"

#include "engine/core/field_io.hpp"
#include "game/events/game_event.hpp"
#include "game/services/haptic_controller.hpp"

namespace NookGame {

namespace {
// An event slot left unset is skipped, and the steps after it still run.
void RaiseIfSet(Relayworks::GameEventBase<>* e) {
  if (e) e->Raise();
}
}  // namespace

void GameManager::StartGame() {
  isGameStarted_ = true;
  isGameEnded_ = false;
  RaiseIfSet(onGameStarted);
}

void GameManager::LoseGame() {
  isGameStarted_ = false;
  isGameEnded_ = true;
  RaiseIfSet(onGameLost);
  RaiseIfSet(onGameEnded);
  // Without a controller instance the loss is complete, just without the haptic.
  if (auto* h = GameAssets::Scripts::HapticController::Instance()) h->Haptic(engine::HapticKind::Failure);
}

void GameManager::WinGame() {
  isGameStarted_ = false;
  isGameEnded_ = true;
  RaiseIfSet(onGameWon);
  RaiseIfSet(onGameEnded);
}

ENGINE_REFLECT(GameManager, "GameManager") {
  type.base<engine::Asset>()
      .ENGINE_FIELD(onGameStarted)
      .ENGINE_FIELD(onGameWon)
      .ENGINE_FIELD(onGameLost)
      .ENGINE_FIELD(onGameEnded)
      .ENGINE_METHOD(StartGame)
      .ENGINE_METHOD(LoseGame)
      .ENGINE_METHOD(WinGame);
}

}  // namespace NookGame
