#include "game/meta/tutorial_panel.hpp"

#include "engine/core/field_io.hpp"
#include "engine/rx/frame.hpp"

namespace GameAssets::Scripts::UI {

void TutorialPanel::Awake() {
  thisTutorialLevel = false;
  if (content) content->SetActive(false);
  if (onFirstTutorialShowed)
    engine::rx::add_to(onFirstTutorialShowed->AsObservable().Subscribe([this](const engine::rx::Unit&) {
                         thisTutorialLevel = true;
                       }),
                       *this);
  if (onGameStart)
    engine::rx::add_to(onGameStart->AsObservable().Subscribe([this](const engine::rx::Unit&) {
                         if (!thisTutorialLevel) return;
                         if (content) content->SetActive(true);
                         engine::rx::add_to(engine::rx::timer(skipTutorialDuration).Subscribe([this](const engine::rx::Unit&) {
                                              if (content) content->SetActive(false);
                                            }),
                                            *this);
                       }),
                       *this);
}

ENGINE_REFLECT(TutorialPanel, "TutorialPanel") {
  type.base<engine::Component>()
      .field("skipTutorialDuration", &TutorialPanel::skipTutorialDuration)
      .field("content", &TutorialPanel::content)
      .field("onGameStart", &TutorialPanel::onGameStart)
      .field("onFirstTutorialShowed", &TutorialPanel::onFirstTutorialShowed);
}

}  // namespace GameAssets::Scripts::UI
