/*
 * Matches tutorials to the current level and uses a preferences key per tutorial name to decide
 * which hooks still fire; deleting the keys lets them fire again.
 */
#include "game/meta/tutorials.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "game/events/game_event.hpp"
#include "game/flow/level_system.hpp"

namespace GameAssets::Scripts {

void TutorialData::Show() {
  engine::Prefs& prefs = engine::Engine::Get().prefs();
  // Two entries with the same name share a key, so once one has shown, the other is skipped.
  if (prefs.GetInt(TutorialName(), 0) == 1) return;
  onTutorialShowed.Invoke();
  prefs.SetInt(TutorialName(), 1);
}

void TutorialManager::Show() {
  if (!levelSystem) return;
  const int index = levelSystem->CurrentLevelIndex();
  // Several entries may name the same level, so the loop goes on after a match.
  for (TutorialData& t : tutorialData)
    if (t.Level() == index) t.Show();
}

void TutorialManager::ResetTutorials() {
  for (const TutorialData& t : tutorialData) engine::Engine::Get().prefs().DeleteKey(t.TutorialName());
}

ENGINE_REFLECT(TutorialData, "TutorialData") {
  type.ENGINE_FIELD(level)
      .ENGINE_FIELD(tutorialName)
      .ENGINE_FIELD(onTutorialShowed);
}

ENGINE_REFLECT(TutorialManager, "TutorialManager") {
  type.base<engine::Asset>()
      .ENGINE_FIELD(levelSystem)
      .ENGINE_FIELD(tutorialData)
      .ENGINE_METHOD(Show)
      .ENGINE_METHOD(ResetTutorials);
}

}  // namespace GameAssets::Scripts
