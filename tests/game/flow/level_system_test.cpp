/*
 * Pins down how the position in the chapters moves, what is raised on the way and what is stored.
 * Three numbers travel together: chapter, level inside the chapter, and a display number that
 * keeps counting when the levels wrap round. Chapters builds a small system with journal events
 * and enables it, which reads the position from the engine's preferences. Tests then step, set or
 * reset the position and compare the fields, the journal and the stored keys.
 */
#include "game/flow/level_system.hpp"

#include <gtest/gtest.h>

#include "tests/game/flow/flow_test_support.hpp"
#include "tests/support/test_engine.hpp"

namespace NookGame {
namespace {

using sneakling_test::Journal;

// Two chapters of 3 and 2 levels, restart point (0, 1), events that write to a journal.
struct Chapters {
  Journal journal;
  std::vector<std::unique_ptr<GameLevel>> defs;
  GameLevelSystem* system = nullptr;

  Chapters() {
    auto owned = std::make_unique<GameLevelSystem>();
    // The reference stays valid after owned is moved into the assets, because the move hands over
    // the pointer and not the object.
    GameLevelSystem& s = *owned;
    for (int count : {3, 2}) {
      LevelSystem::SubLevel chapter;
      for (int i = 0; i < count; ++i) {
        defs.push_back(std::make_unique<GameLevel>());
        chapter.levels.push_back(defs.back().get());
      }
      s.levels.push_back(chapter);
    }
    s.restartChapterIndex = 0;
    s.restartLevelIndex = 1;
    s.onLevelPassed = sneakling_test::Int(journal, "levelPassed");
    s.onChapterPassed = sneakling_test::Int(journal, "chapterPassed");
    s.onLevelsReset = sneakling_test::Plain(journal, "levelsReset");
    s.onChapterReset = sneakling_test::Plain(journal, "chapterReset");
    system = static_cast<GameLevelSystem*>(engine::Engine::Get().assets().Add("test/levels", std::move(owned)));
    // Enabling comes after the levels and events are wired, since it restores the position from
    // the store and the position is kept within the existing levels.
    system->OnEnable();
  }
};

engine::Prefs& Store() { return engine::Engine::Get().prefs(); }

// The events carry the new indices: stepping from (0, 2) gives "levelPassed 0" and then
// "chapterPassed 1". Past the end, (1, 1) goes to the restart point (0, 1) while the display
// number goes on from 4 to 5. Steps backwards raise nothing, and from the very first level the
// display number drops to -1.
TEST(LevelSystem, ProgressionTable) {
  struct Case {
    const char* step;
    int chapter, level, display;       // position before the step
    bool next;                         // next or previous
    int toChapter, toLevel, toDisplay;
    std::vector<std::string> raised;
  } cases[] = {
      {"next inside a chapter", 0, 1, 1, true, 0, 2, 2, {"levelPassed 2"}},
      {"next into the next chapter", 0, 2, 2, true, 1, 0, 3, {"levelPassed 0", "chapterPassed 1"}},
      {"next past the last level wraps", 1, 1, 4, true, 0, 1, 5, {"levelPassed 1", "chapterPassed 0"}},
      {"previous into the previous chapter", 1, 0, 3, false, 0, 2, 2, {}},
      {"previous from the very first level", 0, 0, 0, false, 0, 1, -1, {}},
      {"previous inside a chapter", 1, 1, 4, false, 1, 0, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    engine::TestEngine t;
    Chapters ch;
    ch.system->SetLevel(c.chapter, c.level);
    Store().SetInt("virtualLevel", c.display);
    ch.system->OnEnable();  // as a fresh load would see the store
    ASSERT_EQ(ch.system->VirtualLevelIndexForUI(), c.display);
    // Drops whatever the set-up wrote, so that the comparison covers the step alone.
    ch.journal.Clear();
    if (c.next)
      ch.system->ProceedToNextLevel();
    else
      ch.system->ProceedToPreviousLevel();
    EXPECT_EQ(ch.system->CurrentChapterIndex(), c.toChapter);
    EXPECT_EQ(ch.system->CurrentLevelIndexInChapter(), c.toLevel);
    EXPECT_EQ(ch.system->VirtualLevelIndexForUI(), c.toDisplay);
    EXPECT_EQ(ch.journal.lines, c.raised);
    // The store is checked beside the fields, as a step must be saved at once and not at some
    // later point.
    EXPECT_EQ(Store().GetInt("chapter"), c.toChapter);
    EXPECT_EQ(Store().GetInt("level"), c.toLevel);
    EXPECT_EQ(Store().GetInt("virtualLevel"), c.toDisplay);
    EXPECT_EQ(ch.system->Current(), ch.system->levels[c.toChapter].levels[c.toLevel]);
  }
}

// Listeners run inside the step, after which the display number is raised from 0 to 1. A reaction
// that needs the new number has to add one or wait until the call returns.
TEST(LevelSystem, SynchronousReactionsStillReadTheOldDisplayNumber) {
  engine::TestEngine t;
  Chapters ch;
  int seen = -1;
  auto sub = ch.system->onLevelPassed->AsValueObservable().Subscribe(
      [&](const std::int32_t&) { seen = ch.system->VirtualLevelIndexForUI(); });
  ch.system->ProceedToNextLevel();
  EXPECT_EQ(seen, 0);
  EXPECT_EQ(ch.system->VirtualLevelIndexForUI(), 1);
  sub.Dispose();
}

TEST(LevelSystem, IndicesSetLevelAndResets) {
  engine::TestEngine t;
  Chapters ch;
  EXPECT_EQ(ch.system->TotalLevelCount(), 5);
  ch.system->SetLevel(1, 1);
  // The index across chapters is the 3 levels of the first chapter plus 1 in the second, so 4.
  EXPECT_EQ(ch.system->CurrentLevelIndex(), 4);
  // Out of range: the fields clamp, the store keeps what was asked for.
  ch.system->SetLevel(5, 9);
  EXPECT_EQ(ch.system->CurrentChapterIndex(), 1);
  EXPECT_EQ(ch.system->CurrentLevelIndexInChapter(), 1);
  EXPECT_EQ(Store().GetInt("chapter"), 5);
  EXPECT_EQ(Store().GetInt("level"), 9);
  // The display number follows the clamped position (1, 1), so it is 3 + 1 = 4 and not derived
  // from the 5 and 9 in the store.
  EXPECT_EQ(ch.system->VirtualLevelIndexForUI(), 4);
  ch.journal.Clear();
  // ResetLevel goes back to the first level of the same chapter and sets the display number to 0,
  // so the chapter stays 1 until ResetChapter is called.
  ch.system->ResetLevel();
  EXPECT_EQ(ch.system->CurrentChapterIndex(), 1);
  EXPECT_EQ(ch.system->CurrentLevelIndexInChapter(), 0);
  EXPECT_EQ(ch.system->VirtualLevelIndexForUI(), 0);
  ch.system->ResetChapter();
  EXPECT_EQ(ch.system->CurrentChapterIndex(), 0);
  EXPECT_EQ(ch.journal.lines, (std::vector<std::string>{"levelsReset", "chapterReset"}));
}

TEST(LevelSystem, PositionSurvivesAFreshEngineWithTheSameDataFolder) {
  const auto dir = engine::MakeTempDir("flow-persist");
  engine::EngineOptions o;
  o.contentDir = SNEAKLING_FIXTURES_DIR;
  o.dataDir = dir;
  o.loadBuildList = false;
  {
    // The first engine must be gone before the second starts, because the helpers reach the store
    // through the current engine.
    engine::Engine e(o);
    Chapters ch;
    EXPECT_EQ(ch.system->CurrentLevelIndex(), 0);  // nothing stored: (0, 0), display 0
    EXPECT_EQ(ch.system->VirtualLevelIndexForUI(), 0);
    // Four steps walk (0, 1), (0, 2), (1, 0), (1, 1), which leaves the display number at 4.
    for (int i = 0; i < 4; ++i) ch.system->ProceedToNextLevel();
    ASSERT_EQ(ch.system->CurrentChapterIndex(), 1);
    ASSERT_EQ(ch.system->CurrentLevelIndexInChapter(), 1);
  }
  {
    engine::Engine e(o);
    // This builds new objects throughout, so a position other than (0, 0) can come from the data
    // folder alone.
    Chapters ch;
    EXPECT_EQ(ch.system->CurrentChapterIndex(), 1);
    EXPECT_EQ(ch.system->CurrentLevelIndexInChapter(), 1);
    EXPECT_EQ(ch.system->VirtualLevelIndexForUI(), 4);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace NookGame
