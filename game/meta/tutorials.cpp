#include "game/meta/tutorials.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/rx/frame.hpp"
#include "game/events/game_event.hpp"
#include "game/flow/level_system.hpp"

namespace game {

void TutorialData::Show() {
  engine::Prefs& prefs = engine::Engine::Get().prefs();
  if (prefs.GetInt(TutorialName(), 0) == 1) return;
  onTutorialShowed.Invoke();
  prefs.SetInt(TutorialName(), 1);
}

void TutorialManager::Show() {
  if (!levelSystem) return;
  const int index = levelSystem->CurrentLevelIndex();
  for (TutorialData& t : tutorialData)
    if (t.Level() == index) t.Show();
}

void TutorialManager::ResetTutorials() {
  for (const TutorialData& t : tutorialData) engine::Engine::Get().prefs().DeleteKey(t.TutorialName());
}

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

ENGINE_REFLECT(TutorialData, "TutorialData") {
  type.field("level", &TutorialData::level)
      .field("tutorialName", &TutorialData::tutorialName)
      .field("onTutorialShowed", &TutorialData::onTutorialShowed);
}

ENGINE_REFLECT(TutorialManager, "TutorialManager") {
  type.base<engine::Asset>()
      .field("levelSystem", &TutorialManager::levelSystem)
      .field("tutorialData", &TutorialManager::tutorialData)
      .method("Show", &TutorialManager::Show)
      .method("ResetTutorials", &TutorialManager::ResetTutorials);
}

ENGINE_REFLECT(TutorialPanel, "TutorialPanel") {
  type.base<engine::Component>()
      .field("skipTutorialDuration", &TutorialPanel::skipTutorialDuration)
      .field("content", &TutorialPanel::content)
      .field("onGameStart", &TutorialPanel::onGameStart)
      .field("onFirstTutorialShowed", &TutorialPanel::onFirstTutorialShowed);
}

}  // namespace game
