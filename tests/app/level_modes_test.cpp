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
      {"a folder", [](const std::filesystem::path& l) { std::filesystem::create_directories(l / "Level21.json"); },
       (levels / "Level21.json").string(), "is a folder"},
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
