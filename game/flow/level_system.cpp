/*
 * Keeps the player's place in a list of chapters, each a list of levels, and saves it in the
 * preferences. The place is a chapter index plus a level index inside that chapter; the setters
 * clamp both and write to the store, and CurrentLevelIndex flattens them into one number. Because
 * the level is clamped against the current chapter's size, the chapter has to be set first
 * wherever both change. A separate display number counts moves and does not follow the wrap back
 * to the restart level.
 */
#include "game/flow/level_system.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "game/events/game_event.hpp"

namespace NookGame {

namespace {
engine::Prefs& Store() { return engine::Engine::Get().prefs(); }
}  // namespace

// Restores the saved place, chapter before level, since the level's upper limit comes from the
// chapter just set. A missing key reads as 0.
void LevelSystem::OnEnable() {
  SetCurrentChapterIndex(Store().GetInt(chapterKey, 0));
  SetCurrentLevelIndexInChapter(Store().GetInt(levelKey, 0));
  SetVirtualLevelIndexForUI(Store().GetInt(virtualLevel, 0));
}

// A chapter index outside the list counts as an empty chapter.
int LevelSystem::LevelCountInChapter() const {
  if (currentChapterIndex < 0 || currentChapterIndex >= static_cast<int>(levels.size())) return 0;
  return static_cast<int>(levels[static_cast<std::size_t>(currentChapterIndex)].levels.size());
}

// Adds up the sizes of the chapters in front of the given one. With chapters of 3, 4 and 5 levels,
// chapter 2 gives 7; a chapter past the end gives the total, 12.
int LevelSystem::LevelsBefore(int chapter) const {
  int sum = 0;
  for (int c = 0; c < chapter && c < static_cast<int>(levels.size()); ++c)
    sum += static_cast<int>(levels[static_cast<std::size_t>(c)].levels.size());
  return sum;
}

// With those sizes, chapter 2 and level 1 give 7 + 1 = 8.
int LevelSystem::CurrentLevelIndex() const { return LevelsBefore(CurrentChapterIndex()) + CurrentLevelIndexInChapter(); }

int LevelSystem::TotalLevelCount() const { return LevelsBefore(static_cast<int>(levels.size())); }

// The last level index of the restart chapter, not of the current one; -1 when that chapter does
// not exist.
int LevelSystem::MaxLevelIndex() const {
  if (restartChapterIndex < 0 || restartChapterIndex >= static_cast<int>(levels.size())) return -1;
  return static_cast<int>(levels[static_cast<std::size_t>(restartChapterIndex)].levels.size()) - 1;
}

Level* LevelSystem::Current() const {
  const int c = CurrentChapterIndex(), l = CurrentLevelIndexInChapter();
  if (c < 0 || c >= static_cast<int>(levels.size())) return nullptr;
  const auto& chapter = levels[static_cast<std::size_t>(c)].levels;
  if (l < 0 || l >= static_cast<int>(chapter.size())) return nullptr;
  return chapter[static_cast<std::size_t>(l)];
}

void LevelSystem::SetCurrentChapterIndex(int value) {
  // std::clamp needs an upper limit no lower than the lower one, so the inner max holds it at 0
  // when there are no chapters.
  currentChapterIndex = std::clamp(value, 0, std::max(0, MaxChapterIndex()));
  Store().SetInt(chapterKey, value);
}

void LevelSystem::SetCurrentLevelIndexInChapter(int value) {
  // The limit follows the chapter current at this moment: in a chapter of 3 levels, 5 becomes 2.
  // An empty chapter gives 0.
  currentLevelIndexInChapter = std::clamp(value, 0, std::max(0, LevelCountInChapter() - 1));
  Store().SetInt(levelKey, value);
}

void LevelSystem::SetVirtualLevelIndexForUI(int value) {
  virtualLevelIndexForUI = value;
  Store().SetInt(virtualLevel, value);
}

// Brings the display number back to the real position: in chapter 1, after a chapter of 3 levels,
// level 2 gives 5.
void LevelSystem::SetVirtualLevel() {
  SetVirtualLevelIndexForUI(LevelsBefore(currentChapterIndex) + currentLevelIndexInChapter);
}

// With chapters of 3 and 4 levels, chapter 0 level 2 leads to chapter 1 level 0, and chapter 1
// level 3 leads to the restart place. The display number still goes up by one in both cases.
void LevelSystem::ProceedToNextLevel() {
  if (CurrentLevelIndexInChapter() == LevelCountInChapter() - 1) {
    if (CurrentChapterIndex() == static_cast<int>(levels.size()) - 1) {
      SetCurrentChapterIndex(restartChapterIndex);
      SetCurrentLevelIndexInChapter(restartLevelIndex);
    } else {
      SetCurrentChapterIndex(CurrentChapterIndex() + 1);
      SetCurrentLevelIndexInChapter(0);
    }
    // Both events carry the indices after the move, so entering chapter 1 raises 0 for the level
    // and 1 for the chapter.
    if (onLevelPassed) onLevelPassed->Raise(CurrentLevelIndexInChapter());
    if (onChapterPassed) onChapterPassed->Raise(CurrentChapterIndex());
  } else {
    SetCurrentLevelIndexInChapter(CurrentLevelIndexInChapter() + 1);
    if (onLevelPassed) onLevelPassed->Raise(CurrentLevelIndexInChapter());
  }
  // After the raises: synchronous reactions still read the old display number.
  SetVirtualLevelIndexForUI(VirtualLevelIndexForUI() + 1);
}

// Steps back one level without raising the passed events. From the very first level it goes to the
// restart place.
void LevelSystem::ProceedToPreviousLevel() {
  int level;
  if (CurrentLevelIndexInChapter() != 0) {
    level = CurrentLevelIndexInChapter() - 1;
  } else if (CurrentChapterIndex() != 0) {
    SetCurrentChapterIndex(CurrentChapterIndex() - 1);
    // Read after the chapter has changed, so this is the last level of the earlier chapter.
    level = LevelCountInChapter() - 1;
  } else {
    SetCurrentChapterIndex(restartChapterIndex);
    level = restartLevelIndex;
  }
  SetCurrentLevelIndexInChapter(level);
  SetVirtualLevelIndexForUI(VirtualLevelIndexForUI() - 1);
}

// Returns to the first level of the current chapter; the chapter index stays. Both numbers are set
// before the event, so listeners read the reset values.
void LevelSystem::ResetLevel() {
  SetCurrentLevelIndexInChapter(0);
  SetVirtualLevelIndexForUI(0);
  if (onLevelsReset) onLevelsReset->Raise();
}

void LevelSystem::ResetChapter() {
  SetCurrentChapterIndex(0);
  if (onChapterReset) onChapterReset->Raise();
}

// The display number is computed last, from the indices as clamped, so it matches the level really
// selected.
void LevelSystem::SetLevel(int chapter, int level) {
  SetCurrentChapterIndex(chapter);
  SetCurrentLevelIndexInChapter(level);
  SetVirtualLevel();
}

ENGINE_REFLECT(LevelSystem::SubLevel, "LevelSystem.SubLevel") {
  type.ENGINE_FIELD(levels).range(1, 1000);
}

ENGINE_REFLECT(LevelSystem, "LevelSystem") {
  type.base<engine::Asset>()
      .ENGINE_FIELD(levels).range(1, 1000)
      .ENGINE_FIELD(onLevelsReset)
      .ENGINE_FIELD(onChapterReset)
      .ENGINE_FIELD(onLevelPassed)
      .ENGINE_FIELD(onChapterPassed)
      .ENGINE_FIELD(restartChapterIndex).range(0, 999)
      .ENGINE_FIELD(restartLevelIndex).range(0, 999)
      .ENGINE_METHOD(ProceedToNextLevel)
      .ENGINE_METHOD(ProceedToPreviousLevel)
      .ENGINE_METHOD(ResetLevel)
      .ENGINE_METHOD(ResetChapter);
}

// Registers no fields beyond those of LevelSystem.
ENGINE_REFLECT(GameLevelSystem, "GameLevelSystem") { type.base<LevelSystem>(); }

}  // namespace NookGame
