/*
 * Guards the game's tuning defaults and the wiring of its shared assets. The first test reads a
 * GameConfigs built in code, with no content loaded. The second loads assets by id from the
 * shipped content folder, follows the references between them, and compares the level system with
 * the level files on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/flow/game_configs.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_loader.hpp"
#include "game/flow/level_system.hpp"
#include "game/meta/currency.hpp"
#include "game/meta/tutorials.hpp"
#include "game/meta/zoning.hpp"
#include "game/meta/quillon_reporter.hpp"
#include "tests/support/test_engine.hpp"

namespace NookGame {
namespace {

using GameAssets::Scripts::Currency;
using GameAssets::Scripts::GameConfigs;
using GameAssets::Scripts::TutorialManager;
using GameAssets::Scripts::Level::Zoning;
using GameAssets::Scripts::Network::QuillonReporter;
using NookFramework::LevelLoader;

TEST(GameConfigs, NewAssetHoldsTheTuningDefaults) {
  GameConfigs c;
  const float values[] = {c.PlayerRunSpeed(), c.PlayerWalkSpeed(), c.ThrowDuration(), c.CrawlingCheckRadius(),
                          c.CrawlingCapsuleHeight(), c.CrawlingCapsuleOffset(), c.CrawlingOverlapYOffset(),
                          c.MovementSensivity(), c.PlayerHideDuration(), c.InteractableObjectJumpPower(),
                          c.InteractableObjectJumpDuration(), c.InteractableObjectThrowPower(), c.ChaserWalkSpeed(),
                          c.ChaserRunSpeed(), c.StaticWaypointRotateSpeed(), c.ExplosionForce(), c.ExplosionRadius(),
                          c.UpwardsModifier(), c.ZoneProgressDuration()};
  // Paired with the list above by position, 19 entries each, so a new value must go in the same
  // place in both. A mismatch prints its index.
  const float expected[] = {5, 3.5f, 1, 1, 0.5f, 0, 0.75f, 1, 0.2f, 2, 1, 10, 3, 4, 10, 10, 1, 1, 1};
  for (std::size_t i = 0; i < std::size(values); ++i) EXPECT_FLOAT_EQ(values[i], expected[i]) << i;
  // Ease number 10 is InOutCubic.
  EXPECT_EQ(static_cast<int>(c.InteractableObjectJumpEase()), 10);
}

// The shipped shared assets load and reference one another as a designer wired them.
TEST(FlowContent, SharedAssetsLoadFromTheContentFolder) {
  engine::TestEngine t(SNEAKLING_CONTENT_DIR);
  auto& a = t->assets();
  auto* loader = a.Load<LevelLoader>("assets/LevelLoader");
  auto* levels = a.Load<GameLevelSystem>("assets/GameLevelSystem");
  // Compares addresses: a reference inside an asset has to resolve to the same object that loading
  // by id returns, so that both sides see one level state.
  EXPECT_EQ(loader->levelSystem, levels);
  EXPECT_NE(loader->onNextLevelLoaded, nullptr);
  int files = 0;
  // Counts the entries whose names begin with "Level"; rfind with position 0 matches only at the
  // start, and the comparison adds 0 or 1.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SNEAKLING_CONTENT_DIR) / "levels"))
    files += entry.path().filename().string().rfind("Level", 0) == 0;
  EXPECT_EQ(levels->TotalLevelCount(), files) << "a level per file in content/levels";
  // Holds only when the number of files is a multiple of five: with 11 files no number of chapters
  // would match.
  EXPECT_EQ(static_cast<int>(levels->levels.size()) * 5, files) << "a chapter per zone of five";
  EXPECT_EQ(levels->LevelCountInChapter(), 5) << "the five levels of the first zone make one chapter";
  // The cast gives null for a level of another type, so this checks the type of the current level
  // as well as its presence.
  EXPECT_NE(dynamic_cast<GameLevel*>(levels->Current()), nullptr);
  auto* gm = a.Load<GameManager>("assets/GameManager");
  EXPECT_NE(gm->onGameEnded, nullptr);
  EXPECT_EQ(a.Load<QuillonReporter>("assets/QuillonReporter")->levels, levels);
  EXPECT_NE(a.Load<Currency>("assets/Currency")->onCurrencyChangedBy, nullptr);
  EXPECT_EQ(a.Load<TutorialManager>("assets/TutorialManager")->levelSystem, levels);
  // The results of these last two loads are not used; the lines require only that loading gets
  // through without an exception.
  a.Load<GameConfigs>("assets/GameConfigs");
  a.Load<Zoning>("assets/Zoning");
}

}  // namespace
}  // namespace NookGame
