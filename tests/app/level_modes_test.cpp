// The level maker's modes from the command line: --check-levels also reports a built scene
// that its level file no longer builds (a hand edit the next --build-levels would lose), and
// --build-levels puts it right.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/run_sneakling.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

TEST(LevelModes, CheckLevelsReportsAHandEditedSceneUntilItIsRebuilt) {
  const std::filesystem::path content = MakeTempDir("stale-level");
  std::filesystem::copy(SNEAKLING_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  const std::filesystem::path scene = content / "scenes" / "Level2.json";
  nlohmann::json doc = nlohmann::json::parse(std::ifstream(scene));
  doc["objects"][0]["name"] = "Edited By Hand";
  std::ofstream(scene) << doc.dump(1);
  const std::string where = " --content " + content.string();
  Ran r = RunSneakling("--check-levels" + where, false);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("Level2.json is not what"), std::string::npos) << r.out;
  r = RunSneakling("--build-levels" + where, false);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("wrote " + scene.string()), std::string::npos) << r.out;
  r = RunSneakling("--check-levels" + where, false);
  EXPECT_EQ(r.status, 0) << r.out;
  std::filesystem::remove_all(content);
}

// The numbers a designer types carry their ranges: --check-levels names the file, the JSON
// path and the range of a cone, an agent, a tunable or a chapter the game must not play.
TEST(LevelModes, CheckLevelsRefusesANumberOutsideItsRangeWithTheFileAndPath) {
  const std::filesystem::path root = MakeTempDir("ranges");
  struct Case {
    const char* file;     // edited at `pointer`
    const char* pointer;
    const char* value;
    const char* named;    // where the message says the value is
    const char* expected;
  };
  const Case cases[] = {
      {"scenes/Level2.json", "/objects/8/overrides/2/fields/visionRadius", "-5",
       "scenes/Level2.json: at /objects/8/children/0/children/3/components/0/visionRadius: ",
       "-5 is out of range; expected visionRadius from 0 to 100"},
      {"prefabs/PatrolParent.json", "/root/children/0/children/3/components/0/visionAngle", "-40",
       "scenes/Level2.json: at /objects/8/children/0/children/3/components/0/visionAngle: ",
       "expected visionAngle from 0 to 360 (inside prefabs/PatrolParent.json)"},
      {"prefabs/BasicParent.json", "/root/components/0/speed", "-2", "scenes/Level1.json: at /objects/8/components/0/speed: ",
       "expected speed from 0 to 50 (inside prefabs/BasicParent.json)"},
      {"assets/GameConfigs.json", "/playerRunSpeed", "0", "assets/GameConfigs.json: at /playerRunSpeed: ",
       "expected playerRunSpeed from 0.1 to 50"},
      {"assets/GameLevelSystem.json", "/levels/1/levels", "[]", "assets/GameLevelSystem.json: at /levels/1/levels: ",
       "levels holds 0 entries; expected from 1 to 1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    const std::filesystem::path content = root / "content";
    std::filesystem::remove_all(content);
    std::filesystem::copy(SNEAKLING_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = content / c.file;
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(file));
    doc[nlohmann::json::json_pointer(c.pointer)] = nlohmann::json::parse(c.value);
    std::ofstream(file) << doc.dump(1);
    const Ran r = RunSneakling("--check-levels --content " + content.string(), false);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find((content / c.named).string()), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
  }
  std::filesystem::remove_all(root);
}

// Every mode that reads level files turns a bad one into the content error and a non-zero
// exit, naming the file; none aborts, none prints an empty table as a success.
TEST(LevelModes, EveryModeThatReadsLevelFilesRefusesABadOneByName) {
  const std::filesystem::path root = MakeTempDir("bad-levels");
  const std::filesystem::path content = root / "content";
  std::filesystem::copy(SNEAKLING_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  const std::filesystem::path levels = content / "levels";
  struct Bad {
    const char* what;
    void (*make)(const std::filesystem::path& levels);
    std::string file;
    const char* says;
  };
  const Bad bad[] = {
      {"a number past an int", [](const std::filesystem::path& l) { std::ofstream(l / "Level99999999999.json") << "{}"; },
       (levels / "Level99999999999.json").string(), "out of range"},
      {"a folder", [](const std::filesystem::path& l) { std::filesystem::create_directories(l / "Level41.json"); },
       (levels / "Level41.json").string(), "is a folder"},
      {"bad JSON in level 1", [](const std::filesystem::path& l) { std::ofstream(l / "Level1.json") << "{\"room\": "; },
       (levels / "Level1.json").string(), "malformed JSON"},
  };
  const std::string where = " --content " + content.string();
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    std::filesystem::remove_all(levels);
    std::filesystem::copy(std::filesystem::path(SNEAKLING_CONTENT_DIR) / "levels", levels);
    b.make(levels);
    for (const char* mode : {"--build-levels", "--check-levels", "--level-report", "--map 1 --out " /* a file */}) {
      std::string args = mode;
      if (args.rfind("--map", 0) == 0) {
        if (b.file.find("Level1.json") == std::string::npos) continue;  // the map reads level 1 only
        args += (root / "map.png").string();
      }
      SCOPED_TRACE(args);
      const Ran r = RunSneakling(args + where, true);
      EXPECT_NE(r.status, 0) << r.out;
      EXPECT_NE(r.out.find(b.file), std::string::npos) << r.out;
      EXPECT_NE(r.out.find(b.says), std::string::npos) << r.out;
    }
  }
  const Ran r = RunSneakling("--level-report --content " + (root / "nowhere").string(), true);
  EXPECT_NE(r.status, 0) << r.out;
  EXPECT_NE(r.out.find((root / "nowhere").string() + ": at /: no content folder there"), std::string::npos) << r.out;
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
