/*
 * Injects fingers into the shared Touch and counts, through a journal, how many times the start
 * screen's input raises the game-started event.
 */
#include "game/flow/main_menu_input.hpp"

#include <gtest/gtest.h>

#include "engine/input/touch.hpp"
#include "game/flow/game_manager.hpp"
#include "tests/game/flow/flow_test_support.hpp"
#include "tests/support/test_engine.hpp"

namespace NookGame {
namespace {

// The start screen hides a frame after the start; fingers meanwhile start nothing more.
TEST(MainMenuInput, TheFirstFingerDownStartsOnceAndReenablingDoesNotResubscribe) {
  engine::TestEngine t;
  sneakling_test::Journal j;
  GameManager gm;
  gm.onGameStarted = sneakling_test::Plain(j, "started");
  auto* input = engine::GameObject::Create("start screen")->AddComponent<MainMenuInput>();
  input->gameManager = &gm;
  auto& touch = engine::Touch::Get();
  touch.InjectDown(0, {10, 10});
  touch.InjectDown(1, {20, 20});
  t.Frames(1);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"started"}));
  // Fingers 0 and 1 are still down while the object goes off and on again. The third finger lands
  // after that and must add no second line to the journal, so the count stays at 1.
  input->gameObject().SetActive(false);
  input->gameObject().SetActive(true);
  touch.InjectUp(0, {10, 10});
  touch.InjectUp(1, {20, 20});
  touch.InjectDown(2, {30, 30});
  t.Frames(1);
  EXPECT_EQ(j.lines.size(), 1u);
}

}  // namespace
}  // namespace NookGame
