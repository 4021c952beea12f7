/*
 * Calls the reporter's game hooks directly on hand-built level and currency objects, then reads
 * back the file Quillon writes and checks the order and the fields of the calls. A second test
 * loads a scene twice under the log controller and looks at which messages got through, with the
 * log forced on and not.
 */
#include "game/meta/quillon_reporter.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.hpp"
#include "game/flow/level_system.hpp"
#include "game/meta/currency.hpp"
#include "game/services/log_controller.hpp"
#include "game/services/quillon.hpp"
#include "tests/support/test_engine.hpp"

namespace GameAssets::Scripts::Network {
namespace {

using NookGame::GameLevel;
using NookGame::GameLevelSystem;
using NookGame::LevelSystem;

// Expects one JSON object per line. A file that cannot be opened gives an empty list, while a
// malformed or blank line makes parse throw and so fails the test.
std::vector<nlohmann::json> Lines() {
  std::vector<nlohmann::json> out;
  std::ifstream in(Quillon::Get().file());
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(QuillonReporter, FirstLossThenThreeWinsReportDisplayIndexAndBalance) {
  engine::TestEngine t;
  GameLevelSystem levels;
  LevelSystem::SubLevel chapter;
  GameLevel def;
  // All five entries point at the same definition, so only the position in the chapter tells the
  // levels apart.
  for (int i = 0; i < 5; ++i) chapter.levels.push_back(&def);
  levels.levels.push_back(chapter);
  levels.OnEnable();
  Currency currency;
  currency.OnEnable();
  QuillonReporter reporter;
  reporter.currency = &currency;
  reporter.levels = &levels;
  reporter.OnEnable();

  reporter.OnGameStart();
  reporter.OnGameLost();
  for (int i = 0; i < 3; ++i) {
    reporter.OnGameStart();
    reporter.OnGameWon();
    // Only a win moves on; the loss before this loop left the number at 0, so after three rounds
    // the next start is Level3.
    levels.ProceedToNextLevel();
  }
  currency.SetCurrency(1250);
  reporter.OnGameStart();
  reporter.OnGameWon();
  reporter.OnGameLost();

  auto lines = Lines();
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], (nlohmann::json{{"call", "OnGameStarted"}, {"levelNumber", "Level0"}}));
  EXPECT_EQ(lines[1], (nlohmann::json{{"call", "OnGameFinished"},
                                       {"levelComplete", false},
                                       {"score", 0.0},
                                       {"levelNumber", "Level0"},
                                       {"eventProperties", nullptr}}));
  EXPECT_EQ(lines[8]["levelNumber"], "Level3");
  EXPECT_EQ(lines[9]["levelComplete"], true);
  EXPECT_EQ(lines[9]["score"], 1250.0);
  EXPECT_EQ(lines[10]["levelComplete"], false);
  EXPECT_EQ(lines[10]["score"], 1250.0);
}

TEST(LogController, SaysSoThenSilencesTheLogAfterTheFirstSceneUnlessForced) {
  for (bool forced : {false, true}) {
    SCOPED_TRACE(forced);
    engine::TestEngine t(std::string(SNEAKLING_FIXTURES_DIR) + "/flow_content");
    engine::Log::SetForcedOn(forced);
    LogController::Install(*t);
    engine::Log::Info("before");
    t->scenes().LoadScene("Game");
    engine::Log::Info("after the first scene");
    t->scenes().LoadScene("Game");
    EXPECT_TRUE(t.log().Contains("before"));
    EXPECT_TRUE(t.log().Contains("Setting up logs"));
    EXPECT_EQ(t.log().Contains("after the first scene"), forced);
    int said = 0;
    for (auto& e : t.log().entries()) said += e.message == "Setting up logs";
    EXPECT_EQ(said, 1) << "once per run";
    // The log's switches are static and outlast this TestEngine, so both are put back for the next
    // round and for later tests.
    engine::Log::SetForcedOn(false);
    engine::Log::SetEnabled(true);
  }
}

}  // namespace
}  // namespace GameAssets::Scripts::Network
