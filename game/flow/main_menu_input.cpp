/*
 * Passes finger touches on to GameManager::StartGame for as long as its subscription lives.
 */
#include "game/flow/main_menu_input.hpp"

#include "engine/core/field_io.hpp"
#include "engine/input/touch.hpp"
#include "game/flow/game_manager.hpp"

namespace NookGame {

void MainMenuInput::Awake() {
  fingerDown_ = engine::Touch::Get().fingerDown().Subscribe([this](const engine::FingerEvent&) {
    if (gameManager) gameManager->StartGame();
  });
}

// The callback holds a raw this, so the subscription must not outlive the component.
void MainMenuInput::OnDisable() { fingerDown_.Dispose(); }

ENGINE_REFLECT(MainMenuInput, "MainMenuInput") {
  type.base<engine::Component>().ENGINE_FIELD(gameManager);
}

}  // namespace NookGame
