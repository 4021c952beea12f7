#pragma once
// The tutorial overlay: shown for a short time when play starts in an attempt whose level
// announced a tutorial.
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "game/events/game_event.hpp"

namespace GameAssets::Scripts::UI {

class TutorialPanel : public engine::Component {
 public:
  void Awake() override;

  float skipTutorialDuration = 1;
  engine::Handle<engine::GameObject> content;
  Relayworks::GameEvent* onGameStart = nullptr;
  Relayworks::GameEvent* onFirstTutorialShowed = nullptr;
  bool thisTutorialLevel = false;
};

}  // namespace GameAssets::Scripts::UI
