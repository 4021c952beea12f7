/*
 * Follows the level loader from a stored position to an open scene: which scene it opens, when it
 * announces it, and what it records about it. The Loader helper builds a one-chapter level system,
 * connects it to a loader and journals the loaded event together with the current scene's name.
 * Tests open "Game" first, choose a position with At, call the loader and run a frame so that the
 * load can complete. Loads of a level add a scene to "Game", while next, previous and restart go
 * back to "Game" alone.
 */
#include "game/flow/level_loader.hpp"

#include <gtest/gtest.h>

#include "game/flow/level_system.hpp"
#include "tests/game/flow/flow_test_support.hpp"
#include "tests/support/test_engine.hpp"

namespace NookFramework {
namespace {

using NookGame::GameLevel;
using NookGame::GameLevelSystem;
using NookGame::LevelSystem;

using sneakling_test::Journal;

// A build list of "Game" and five level scenes; Level2 keeps its root on a child.
struct Loader {
  Journal journal;
  // Owns the level definitions; the chapter holds plain pointers to them.
  std::vector<std::unique_ptr<GameLevel>> defs;
  GameLevelSystem* levels = nullptr;
  LevelLoader loader;

  explicit Loader(int levelCount) {
    auto owned = std::make_unique<GameLevelSystem>();
    LevelSystem::SubLevel chapter;
    for (int i = 0; i < levelCount; ++i) {
      defs.push_back(std::make_unique<GameLevel>());
      chapter.levels.push_back(defs.back().get());
    }
    owned->levels.push_back(chapter);
    levels = static_cast<GameLevelSystem*>(engine::Engine::Get().assets().Add("test/levels", std::move(owned)));
    levels->OnEnable();
    loader.levelSystem = levels;
    loader.onNextLevelLoaded = sneakling_test::Plain(journal, "loaded");
    // Subscribed after the "loaded" line, so the scene name follows it. The name is read while the
    // event is being raised, so the loader must have recorded the new scene by then, or the line
    // would say "no scene".
    journal.subs.push_back(loader.onNextLevelLoaded->AsObservable().Subscribe([this](const engine::rx::Unit&) {
      auto* s = loader.CurrentLevelElements().Scene();
      journal.lines.push_back(s ? s->name() : "no scene");
    }));
  }
  void At(int index) {
    levels->SetLevel(0, index);
  }
};

const std::string kContent = std::string(SNEAKLING_FIXTURES_DIR) + "/flow_content";

// Scene numbers are the level index plus one: index 4 opens "Level5". Index 5 would need a sixth
// scene, which the build list lacks, so "Level1" opens instead.
TEST(LevelLoader, OpensTheLevelSceneByNumberAndPastTheListOpensLevel1) {
  struct Case {
    int index;
    const char* opens;
  } cases[] = {{0, "Level1"}, {4, "Level5"}, {5, "Level1"}, {9, "Level1"}};
  for (auto c : cases) {
    SCOPED_TRACE(c.index);
    engine::TestEngine t(kContent);
    // Twelve levels for five scenes, so indices 5 and 9 are valid positions without a scene of
    // their own.
    Loader l(12);
    t->scenes().LoadScene("Game");
    l.At(c.index);
    l.loader.LoadFirstLevel();
    EXPECT_TRUE(l.journal.lines.empty()) << "a load is announced when it completes, not inside the call";
    t.Frames(1);
    EXPECT_EQ(l.journal.lines, (std::vector<std::string>{"loaded", c.opens}));
    ASSERT_NE(t->scenes().GetSceneByName(c.opens), nullptr);
    EXPECT_NE(l.loader.CurrentLevelElements().GetEnvironmentRoot(), nullptr);
    // The fallback changes the scene and not the position: at index 9 the current level is still
    // definition 9 although "Level1" is open.
    EXPECT_EQ(l.loader.CurrentLevel(), l.defs[c.index].get());
    EXPECT_EQ(t->scenes().sceneCount(), 2);
  }
}

TEST(LevelLoader, AnOpenLevelIsAnnouncedInsideTheCall) {
  engine::TestEngine t(kContent);
  Loader l(5);
  t->scenes().LoadScene("Game");
  // The level is open before the loader is asked for it, so there is no load to wait for and the
  // event comes without running a frame.
  t->scenes().LoadScene("Level5", engine::LoadSceneMode::Additive);
  l.At(4);
  l.loader.LoadFirstLevel();
  EXPECT_EQ(l.journal.lines, (std::vector<std::string>{"loaded", "Level5"}));
  t.Frames(2);
  EXPECT_EQ(l.journal.lines.size(), 2u) << "nothing else is loaded";
  EXPECT_EQ(t->scenes().sceneCount(), 2);
}

TEST(LevelLoader, AnEnvironmentRootOnAChildIsNotFound) {
  engine::TestEngine t(kContent);
  Loader l(5);
  t->scenes().LoadScene("Game");
  l.At(1);
  l.loader.LoadFirstLevel();
  t.Frames(1);
  EXPECT_EQ(l.journal.lines, (std::vector<std::string>{"loaded", "Level2"}));
  // The level is still announced, but its environment root is null because just the scene's root
  // objects are considered. Users of the record must expect null.
  EXPECT_EQ(l.loader.CurrentLevelElements().GetEnvironmentRoot(), nullptr);
  // The record of Level1 names the second root, not the first.
  auto rec = LevelExtensions::GetNextLevelElements(t->scenes().LoadScene("Level1", engine::LoadSceneMode::Additive), 1);
  ASSERT_NE(rec.GetEnvironmentRoot(), nullptr);
  EXPECT_EQ(rec.GetEnvironmentRoot()->gameObject().name(), "Level1");
}

TEST(LevelLoader, NextAdvancesOneStepAndRestartKeepsThePositionBothReloadingGame) {
  engine::TestEngine t(kContent);
  Loader l(5);
  t->scenes().LoadScene("Game");
  l.At(1);
  l.loader.LoadFirstLevel();
  t.Frames(1);
  l.loader.RestartLevel();
  // No frame runs between the call and this check, so the load of "Game" takes effect inside the
  // call.
  EXPECT_EQ(t->scenes().sceneCount(), 1) << "the single load of Game closes the level scene";
  EXPECT_EQ(l.levels->CurrentLevelIndex(), 1);
  l.loader.LoadNextLevel();
  // Starting from index 1, next moves both the position and the display number to 2 before "Game"
  // is reloaded.
  EXPECT_EQ(l.levels->CurrentLevelIndex(), 2);
  EXPECT_EQ(l.levels->VirtualLevelIndexForUI(), 2);
  ASSERT_EQ(t->scenes().sceneCount(), 1);
  EXPECT_EQ(t->scenes().GetSceneAt(0)->name(), "Game");
  l.loader.LoadPreviousLevel();
  EXPECT_EQ(l.levels->CurrentLevelIndex(), 1);
}

}  // namespace
}  // namespace NookFramework
