#include "game/flow/main_menu_input.hpp"

#include "engine/core/field_io.hpp"
#include "engine/input/touch.hpp"
#include "game/flow/game_manager.hpp"

namespace NookGame {

void MainMenuInput::Awake() {
  fingerDown_ = engine::Touch::Get().fingerDown().Subscribe([this](const engine::FingerEvent&) {
    // One start per start screen: the screen hides only when the game-started listeners
    // answer, on the next frame, and a second finger meanwhile must not start it again.
    fingerDown_.Dispose();
    if (gameManager) gameManager->StartGame();
  });
}

// The callback holds a raw this, so the subscription must not outlive the component.
void MainMenuInput::OnDisable() { fingerDown_.Dispose(); }

ENGINE_REFLECT(MainMenuInput, "MainMenuInput") {
  type.base<engine::Component>().ENGINE_FIELD(gameManager);
}

}  // namespace NookGame
