#pragma once
// The heads-up display of play: the level number, and the joystick that the movement
// reads. The joystick goes away once the baby reaches the finish or is caught.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/input/joystick.hpp"
#include "engine/ui/image.hpp"
#include "game/events/game_event.hpp"

namespace NookGame {
class GameLevelSystem;
}

namespace GameAssets::Scripts::UI {

class InGamePanel : public engine::Component {
 public:
  // The panel most recently enabled in this engine; null until one is.
  static InGamePanel* Instance();

  // Creation subscribes the joystick switch-off once, for the panel's life; every enabling
  // claims the instance and writes the level text.
  void Awake() override;
  void OnEnable() override;

  engine::Joystick* Joystick() const { return joystick.get(); }

  engine::Handle<engine::TextMesh> levelText;
  NookGame::GameLevelSystem* gameLevelSystem = nullptr;
  engine::Handle<engine::Joystick> joystick;
  Relayworks::GameEvent* onReachedFinish = nullptr;
  Relayworks::GameEvent* onCaught = nullptr;
};

}  // namespace GameAssets::Scripts::UI
