#include "game/meta/tutorial_panel.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/frame_streams.hpp"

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
      .ENGINE_FIELD(skipTutorialDuration).range(0, 600)
      .ENGINE_FIELD(content)
      .ENGINE_FIELD(onGameStart)
      .ENGINE_FIELD(onFirstTutorialShowed);
}

}  // namespace GameAssets::Scripts::UI
