#include "game/meta/tutorials.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "game/events/game_event.hpp"
#include "game/flow/level_system.hpp"

namespace GameAssets::Scripts {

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

}  // namespace GameAssets::Scripts
