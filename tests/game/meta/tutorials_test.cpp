/*
 * Checks that each level's tutorials are shown once per installation, and that the overlay panel
 * appears only for an attempt whose tutorial was announced. The manager marks shown entries in the
 * preferences store and calls their callbacks. The first entry's callback raises an event that the
 * panel listens to, and the game start event then brings up the overlay.
 */
#include "game/meta/tutorial_panel.hpp"
#include "game/meta/tutorials.hpp"

#include <gtest/gtest.h>

#include "game/flow/level_system.hpp"
#include "tests/game/flow/flow_test_support.hpp"
#include "tests/support/test_engine.hpp"

namespace GameAssets::Scripts {
namespace {

using GameAssets::Scripts::UI::TutorialPanel;
using NookGame::GameLevel;
using NookGame::GameLevelSystem;
using NookGame::LevelSystem;

using sneakling_test::Journal;

struct Tutorials {
  Journal journal;
  GameLevelSystem levels;
  GameLevel def;
  TutorialManager manager;
  Relayworks::GameEvent* gameStart;
  Relayworks::GameEvent* firstTutorial;
  Tutorials() {
    LevelSystem::SubLevel chapter;
    for (int i = 0; i < 4; ++i) chapter.levels.push_back(&def);
    levels.levels.push_back(chapter);
    manager.levelSystem = &levels;
    gameStart = sneakling_test::Plain(journal, "start");
    firstTutorial = sneakling_test::Plain(journal, "first");
    // Level 1 has two entries and level 2 has one, so a single Show() can be seen to handle every
    // entry of its own level and leave the other alone.
    for (auto [level, name] : {std::pair{1, "move"}, {1, "hide"}, {2, "steal"}}) {
      TutorialData d;
      d.level = level;
      d.tutorialName = name;
      manager.tutorialData.push_back(d);
    }
    // The first entry is wired to raise the panel's event; the others have no callbacks.
    auto* ev = firstTutorial;
    // The lambda keeps a copy of the event pointer, so it does not depend on this struct's
    // address.
    manager.tutorialData[0].onTutorialShowed.AddListener([ev] { ev->Raise(); });
  }
};

TEST(Tutorials, ShowOncePerInstallationUntilReset) {
  engine::TestEngine t;
  Tutorials tu;
  auto& prefs = t->prefs();
  tu.levels.SetLevel(0, 1);
  prefs.SetInt("tutorial_hide", 2);  // not 1: does not count as shown
  tu.manager.Show();
  EXPECT_EQ(tu.journal.lines, std::vector<std::string>{"first"});
  EXPECT_EQ(prefs.GetInt("tutorial_move"), 1);
  EXPECT_EQ(prefs.GetInt("tutorial_hide"), 1) << "an entry without callbacks is still marked";
  // Belongs to level 2, so showing level 1 must not create its key.
  EXPECT_FALSE(prefs.HasKey("tutorial_steal"));
  tu.journal.Clear();
  tu.manager.Show();
  EXPECT_TRUE(tu.journal.lines.empty());
  // Reset removes the keys instead of writing 0, after which the next Show() runs the callbacks
  // again.
  tu.manager.ResetTutorials();
  EXPECT_FALSE(prefs.HasKey("tutorial_move"));
  tu.manager.Show();
  EXPECT_EQ(tu.journal.lines, std::vector<std::string>{"first"});
}

TEST(TutorialPanel, OverlayShowsOnStartOfATutorialAttemptForItsDuration) {
  // The second pass starts an attempt with no announcement, and the overlay must then stay hidden
  // throughout.
  for (bool announced : {true, false}) {
    SCOPED_TRACE(announced);
    engine::TestEngine t;
    Tutorials tu;
    engine::GameObject* content = engine::GameObject::Create("overlay");
    auto* go = engine::GameObject::Create("panel");
    go->SetActive(false);
    auto* panel = go->AddComponent<TutorialPanel>();
    panel->content = content;
    panel->onGameStart = tu.gameStart;
    panel->onFirstTutorialShowed = tu.firstTutorial;
    panel->skipTutorialDuration = 0.5f;
    go->SetActive(true);
    // The overlay object was created active, so it is the panel's creation that hides it.
    EXPECT_FALSE(content->activeSelf());
    if (announced) {
      tu.levels.SetLevel(0, 1);
      // Must come before the start event: the panel has to know of the tutorial when the attempt
      // begins.
      tu.manager.Show();
    }
    tu.gameStart->Raise();
    EXPECT_EQ(content->activeSelf(), announced);
    // With a duration of 0.5 s the overlay is still up at 0.45 s and gone at 0.55 s.
    t.Seconds(0.45);
    EXPECT_EQ(content->activeSelf(), announced);
    t.Seconds(0.1);
    EXPECT_FALSE(content->activeSelf());
  }
}

}  // namespace
}  // namespace GameAssets::Scripts
