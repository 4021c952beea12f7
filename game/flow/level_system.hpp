#pragma once
// The player's position in the game: chapter and level (0-based) plus an ever-growing
// display number, all kept in the preferences store. Advancing past the last level of the
// last chapter continues at the restart point.
#include <vector>

#include "engine/core/asset.hpp"
#include "game/flow/level.hpp"
#include "game/events/game_event.hpp"

namespace NookGame {


class LevelSystem : public engine::Asset {
 public:
  static constexpr const char* levelKey = "level";
  static constexpr const char* chapterKey = "chapter";
  static constexpr const char* virtualLevel = "virtualLevel";

  struct SubLevel {
    std::vector<Level*> levels;
    const std::vector<Level*>& Levels() const { return levels; }
  };

  // Restores the position from the store: chapter first, so that the stored level is
  // clamped against the stored chapter.
  void OnEnable() override;

  virtual int LevelCountInChapter() const;
  virtual int CurrentChapterIndex() const { return currentChapterIndex; }
  virtual int CurrentLevelIndexInChapter() const { return currentLevelIndexInChapter; }
  // 0-based index of the current level over the whole game.
  virtual int CurrentLevelIndex() const;

  Level* Current() const;
  int VirtualLevelIndexForUI() const { return virtualLevelIndexForUI; }
  int TotalLevelCount() const;

  void ProceedToNextLevel();
  void ProceedToPreviousLevel();
  void ResetLevel();
  void ResetChapter();
  void SetLevel(int chapter, int level);

  // Saved fields.
  std::vector<SubLevel> levels;
  Relayworks::GameEventBase<>* onLevelsReset = nullptr;
  Relayworks::GameEventBase<>* onChapterReset = nullptr;
  Relayworks::IntGameEvent* onLevelPassed = nullptr;
  Relayworks::IntGameEvent* onChapterPassed = nullptr;
  int restartChapterIndex = 0;
  int restartLevelIndex = 0;

 protected:
  // Run-time position; only the setters below write it.
  int currentLevelIndexInChapter = 0;
  int currentChapterIndex = 0;
  int virtualLevelIndexForUI = 0;

 private:
  // The fields take the clamped value; the store always receives the value asked for.
  void SetCurrentChapterIndex(int value);
  void SetCurrentLevelIndexInChapter(int value);
  void SetVirtualLevelIndexForUI(int value);
  void SetVirtualLevel();
  int LevelsBefore(int chapter) const;
  int MaxChapterIndex() const { return static_cast<int>(levels.size()) - 1; }
  int MaxLevelIndex() const;
};

// The game's level system; the type that the game's components reference.
class GameLevelSystem : public LevelSystem {};

}  // namespace NookGame
