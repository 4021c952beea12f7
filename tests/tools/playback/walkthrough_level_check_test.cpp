#include <gtest/gtest.h>

#include "tools/playback/walkthrough_level_check.hpp"

namespace game {
namespace {

const std::string kFixtures = SNEAKLING_FIXTURES_DIR;

TEST(LevelCheck, ReportsEachUnsoundLevelWithTheLoadersMessage) {
  const std::vector<std::string> problems = CheckLevels(kFixtures + "/playback_broken");
  const std::string expected[] = {
      std::string("Level1.json: at /objects/1/components/0/root: dangling reference: no scene object or component ") +
          "has the id \"nowhere\"",
      "Level2.json: no root object carries an EnvironmentRoot",  // it sits on a child
      "Level3.json: at /objects/1/tag: unknown tag \"Sofa\"",
      "Level4.json: at /objects/1/layer: unknown layer \"Lamps\"",
      "build.json: at /scenes/5: expected \"Level5\" (the loader finds level n at position n), found \"Level6\"",
  };
  ASSERT_EQ(problems.size(), std::size(expected));
  for (std::size_t i = 0; i < problems.size(); ++i)
    EXPECT_NE(problems[i].find(expected[i]), std::string::npos) << problems[i];
  EXPECT_TRUE(CheckLevels(kFixtures + "/playback_content").empty());
  EXPECT_NE(CheckLevels(kFixtures + "/flow_content").size(), 0u) << "its levels carry no Game beside them";
}

// The shipped game: every level of content/build.json loads beside "Game".
TEST(LevelCheck, EveryShippedLevelLoadsBesideGame) {
  const std::filesystem::path content = SNEAKLING_CONTENT_DIR;
  if (!std::filesystem::exists(content / "scenes" / "Game.json"))
    GTEST_SKIP() << "content/scenes/Game.json does not exist yet";
  for (const std::string& p : CheckLevels(content)) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace game
