/*
 * Checks the order in which the game manager changes its flags, raises its events and plays a
 * haptic, and how the stored vibration switch gates the haptics. The fixture wires journal events
 * into a manager and adds a haptic controller, while the engine's recording backend keeps the
 * requests instead of vibrating. Extra subscribers write the flags and the haptic count at the
 * moment of each event, so the order can be read from the journal afterwards.
 */
#include "game/flow/game_manager.hpp"

#include <gtest/gtest.h>

#include "engine/input/haptics.hpp"
#include "game/services/haptic_controller.hpp"
#include "tests/game/flow/flow_test_support.hpp"
#include "tests/support/test_engine.hpp"

namespace NookGame {
namespace {

using GameAssets::Scripts::HapticController;

using sneakling_test::Journal;

struct Fixture {
  Journal journal;
  GameManager manager;
  HapticController* haptics = nullptr;
  Fixture() {
    manager.onGameStarted = sneakling_test::Plain(journal, "started");
    manager.onGameWon = sneakling_test::Plain(journal, "won");
    manager.onGameLost = sneakling_test::Plain(journal, "lost");
    manager.onGameEnded = sneakling_test::Plain(journal, "ended");
    haptics = engine::GameObject::Create("haptics")->AddComponent<HapticController>();
    // Each reaction notes the flags and the haptics played so far, to prove the order.
    for (auto* e : {manager.onGameLost, manager.onGameEnded, manager.onGameWon})
      journal.subs.push_back(e->AsObservable().Subscribe([this](const engine::rx::Unit&) {
        journal.lines.push_back(fmt::format("flags {} {} haptics {}", manager.IsGameStarted(), manager.IsGameEnded(),
                                            Played().size()));
      }));
  }
  // Reads the backend of the current engine, so the list belongs to the engine that is alive at
  // the time of the call.
  static const std::vector<engine::HapticEvent>& Played() {
    return engine::Haptics::Get().backendAs<engine::RecordingHaptics>()->requests();
  }
};

TEST(GameManager, LoseRaisesLostThenEndedThenPlaysTheFailureHaptic) {
  for (bool vibrate : {true, false}) {
    SCOPED_TRACE(vibrate ? "vibration on" : "vibration off");
    engine::TestEngine t;
    Fixture f;
    if (!vibrate) f.haptics->DisableHaptic();
    f.manager.StartGame();
    EXPECT_TRUE(f.manager.IsGameStarted());
    f.journal.Clear();
    f.manager.LoseGame();
    // "false true" already appears beside "lost", so the flags change before the first event. The
    // count is still 0 beside "ended", yet one request exists after the call, so the haptic comes
    // last.
    EXPECT_EQ(f.journal.lines, (std::vector<std::string>{"lost", "flags false true haptics 0", "ended",
                                                          "flags false true haptics 0"}));
    ASSERT_EQ(Fixture::Played().size(), vibrate ? 1u : 0u);
    if (vibrate) {
      EXPECT_EQ(Fixture::Played()[0].kind, engine::HapticKind::Failure);
    }
    // The commands do not look at the state: a second loss raises and plays again.
    f.manager.LoseGame();
    EXPECT_EQ(Fixture::Played().size(), vibrate ? 2u : 0u);
  }
}

TEST(GameManager, WinRaisesWonThenEndedWithoutHaptic) {
  engine::TestEngine t;
  Fixture f;
  f.manager.StartGame();
  // Starting twice raises twice, as the command does not check whether a game is already running.
  f.manager.StartGame();
  EXPECT_EQ(f.journal.lines, (std::vector<std::string>{"started", "started"}));
  f.journal.Clear();
  f.manager.WinGame();
  EXPECT_FALSE(f.manager.IsGameStarted());
  EXPECT_TRUE(f.manager.IsGameEnded());
  EXPECT_EQ(f.journal.lines, (std::vector<std::string>{"won", "flags false true haptics 0", "ended",
                                                        "flags false true haptics 0"}));
  EXPECT_TRUE(Fixture::Played().empty());
}

// The stored number works the other way round from its key: 0 means vibration is on, and 1, 2 and
// -1 all mean off. EnableHaptic therefore writes 0 and DisableHaptic writes 1.
TEST(HapticController, SwitchIsReadOnEveryCallWithInvertedSense) {
  engine::TestEngine t;
  auto* first = engine::GameObject::Create("a")->AddComponent<HapticController>();
  auto* second = engine::GameObject::Create("b")->AddComponent<HapticController>();
  // The controller added last becomes the instance, and adding each one initialises the backend,
  // hence the count of 2.
  EXPECT_EQ(HapticController::Instance(), second);
  auto& rec = *engine::Haptics::Get().backendAs<engine::RecordingHaptics>();
  EXPECT_EQ(rec.initialisations(), 2);
  EXPECT_TRUE(first->IsActive());  // fresh install
  struct Case {
    int stored;
    bool active;
  } cases[] = {{0, true}, {1, false}, {2, false}, {-1, false}};
  for (auto c : cases) {
    // The store is changed behind the controller's back; the next call must follow it, which a
    // value cached at start-up would not.
    t->prefs().SetInt("vibrate-enabled", c.stored);
    rec.Clear();
    second->Haptic(engine::HapticKind::Warning);
    EXPECT_EQ(second->IsActive(), c.active) << c.stored;
    EXPECT_EQ(rec.requests().size(), c.active ? 1u : 0u) << c.stored;
  }
  second->EnableHaptic();
  // The fallback of -5 tells a stored 0 apart from a key that was never written.
  EXPECT_EQ(t->prefs().GetInt("vibrate-enabled", -5), 0);
  second->DisableHaptic();
  EXPECT_EQ(t->prefs().GetInt("vibrate-enabled", -5), 1);
}

}  // namespace
}  // namespace NookGame
