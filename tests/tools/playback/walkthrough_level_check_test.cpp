/*
 * Checks the level check itself, which returns its problems as text: a list for a whole content
 * folder, or one string for a single level. Broken fixtures must give exactly the expected
 * problems in order, and sound content must give none. The shipped content is then checked as it
 * stands, and again in scratch copies from which one required field has been removed. Those copies
 * show that the check notices a missing reference, not only a wrong one.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/playback/walkthrough_level_check.hpp"

namespace playback {
namespace {

const std::string kFixtures = SNEAKLING_FIXTURES_DIR;

TEST(LevelCheck, ReportsEachUnsoundLevelWithTheLoadersMessage) {
  const std::vector<std::string> problems = CheckLevels(kFixtures + "/playback_broken");
  // Listed in the order the check reports them, levels first and the build list last, since the
  // loop below pairs them by index.
  const std::string expected[] = {
      std::string("Level1.json: at /objects/1/components/0/root: dangling reference: no scene object or component ") +
          "has the id \"nowhere\"",
      "Level2.json: at /objects: no root object carries an EnvironmentRoot",  // it sits on a child
      "Level3.json: at /objects/1/tag: unknown tag \"Sofa\"",
      "Level4.json: at /objects/1/layer: unknown layer \"Lamps\"",
      "build.json: at /scenes/5: expected \"Level5\" (the loader finds level n at position n), found \"Level6\"",
  };
  // Stops the test on a different count, which keeps the indexing below in range and also catches
  // a problem nobody expected.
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
  // Every problem becomes a failure of its own, so one run shows all the levels that do not load.
  for (const std::string& p : CheckLevels(content)) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace playback

namespace playback {
namespace {

// A reference the game cannot run without, taken out of a shipped prefab or level: the
// check names the level file, the component's path, the field, and the prefab it sits in.
TEST(LevelCheck, ARequiredReferenceLeftOutIsNamedWithItsComponentAndField) {
  // `level` has to be one that uses the damaged prefab, or the check would have nothing to report.
  // `message` is matched as a substring.
  struct Case {
    const char* file;      // under content/
    const char* type;      // the component losing the field
    const char* field;
    int level;
    const char* message;
  } cases[] = {
      {"prefabs/DogChaser.json", "BasicChaser", "onSteal", 5,
       "BasicChaser needs its field \"onSteal\" set; it is missing (inside prefabs/DogChaser.json)"},
      {"prefabs/BasicParent.json", "BasicChaser", "onCaught", 1,
       "BasicChaser needs its field \"onCaught\" set; it is missing (inside prefabs/BasicParent.json)"},
      {"prefabs/Baby.json", "PlayerMovement", "onGameStart", 2,
       "PlayerMovement needs its field \"onGameStart\" set; it is missing (inside prefabs/Baby.json)"},
      {"prefabs/Finish.json", "Finish", "root", 3, "Finish needs its field \"root\" set; it is missing"},
  };
  const auto work = std::filesystem::temp_directory_path() / fmt::format("sneakling-required-{}", ::getpid());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::filesystem::remove_all(work);
    std::filesystem::copy(SNEAKLING_CONTENT_DIR, work, std::filesystem::copy_options::recursive);
    nlohmann::json doc;
    std::ifstream(work / c.file) >> doc;
    int removed = 0;
    // An explicit stack visits the whole document, so the component is found at whatever depth the
    // prefab nests it.
    std::vector<nlohmann::json*> stack{&doc};
    while (!stack.empty()) {
      nlohmann::json* n = stack.back();
      stack.pop_back();
      // The object test comes first because `value` throws on anything that is not an object.
      // Erasing by key returns 0 or 1, so `removed` counts the fields really taken out. The
      // children are pushed only after the erase, so no pointer to the erased value is left on the
      // stack.
      if (n->is_object() && n->value("type", "") == c.type) removed += static_cast<int>(n->erase(c.field));
      if (n->is_structured())
        for (auto& child : *n) stack.push_back(&child);
    }
    // If the prefab no longer has the field, nothing was damaged and the checks below would prove
    // nothing.
    ASSERT_GT(removed, 0) << "the fixture lost its " << c.type << "." << c.field;
    std::ofstream(work / c.file) << doc.dump(1);
    const std::string problem = CheckLevel(work, c.level);
    // The path must start in the level's own scene file even though the damage is in a prefab; the
    // prefab is named only at the end of the message.
    EXPECT_NE(problem.find(fmt::format("Level{}.json: at /objects/", c.level)), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.message), std::string::npos) << problem;
  }
  std::filesystem::remove_all(work);
}

}  // namespace
}  // namespace playback
