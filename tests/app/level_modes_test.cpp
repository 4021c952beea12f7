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

}  // namespace
}  // namespace engine
