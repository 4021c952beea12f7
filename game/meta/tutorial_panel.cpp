/*
 * Joins two game events through one flag: the tutorial event sets it, and the start event shows
 * the overlay only if it is set by then.
 */
#include "game/meta/tutorial_panel.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/frame_streams.hpp"

namespace GameAssets::Scripts::UI {

void TutorialPanel::Awake() {
  thisTutorialLevel = false;
  if (content) content->SetActive(false);
  if (onFirstTutorialShowed)
    Keep(
        onFirstTutorialShowed->AsObservable().Subscribe([this](const engine::rx::Unit&) { thisTutorialLevel = true; }));
  if (onGameStart)
    Keep(onGameStart->AsObservable().Subscribe([this](const engine::rx::Unit&) {
      if (!thisTutorialLevel) return;
      if (content) content->SetActive(true);
      // Set up inside the start handler, so the countdown runs from the start of play and not from
      // Awake.
      Keep(engine::rx::timer(skipTutorialDuration).Subscribe([this](const engine::rx::Unit&) {
        if (content) content->SetActive(false);
      }));
    }));
}

ENGINE_REFLECT(TutorialPanel, "TutorialPanel") {
  type.base<engine::Component>()
      .ENGINE_FIELD(skipTutorialDuration).range(0, 600)
      .ENGINE_FIELD(content)
      .ENGINE_FIELD(onGameStart)
      .ENGINE_FIELD(onFirstTutorialShowed);
}

}  // namespace GameAssets::Scripts::UI
