// Where a level file puts things, checked against the level as the game loads it: each
// case moves one thing of the shipped eighth level into furniture or off the floor, and the
// check names the level file, the JSON path and the fault; the shipped levels pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/load_context.hpp"
#include "tools/levels/level_scene.hpp"
#include "tools/levels/placement_check.hpp"
#include "tests/support/test_engine.hpp"

namespace levels {
namespace {

using nlohmann::json;
const std::filesystem::path kContent = SNEAKLING_CONTENT_DIR;

// The shipped content in a scratch folder, so that a changed level can be built and loaded.
class Placement : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    content_ = new std::filesystem::path(engine::MakeTempDir("placement"));
    std::filesystem::copy(kContent, *content_, std::filesystem::copy_options::recursive);
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*content_);
    delete content_;
  }

  // Level 8 with `change` applied, built and loaded beside Game; the check's messages.
  static std::vector<std::string> CheckChanged(const std::function<void(json&)>& change) {
    const std::filesystem::path source = *content_ / "levels" / "Level8.json";
    json doc = json::parse(std::ifstream(kContent / "levels" / "Level8.json"));
    change(doc);
    std::ofstream(source) << doc.dump(1);
    const LevelSpec level = LoadLevel(source);
    const BuiltLevel built = BuildLevel(level, *content_);
    std::ofstream(*content_ / "scenes" / "Level8.json") << built.scene.dump(1);
    std::ofstream(*content_ / "assets" / "levels" / "Level8.json") << built.asset.dump(1);
    engine::EngineOptions o;
    o.contentDir = *content_;
    o.dataDir = *content_ / "data";
    engine::Engine eng(o);
    eng.scenes().LoadScene("Game", engine::LoadSceneMode::Single);
    eng.scenes().LoadScene("Level8", engine::LoadSceneMode::Additive);
    return CheckPlacement(level);
  }

  static std::filesystem::path* content_;
};

std::filesystem::path* Placement::content_ = nullptr;

// Four low blocks round (-5, -5): floor inside that nobody can walk to.
void Pen(json& d) {
  for (const auto& [at, size] : {std::pair{json{-5, -3.9}, json{2.6, 1, 0.3}}, std::pair{json{-5, -6.1}, json{2.6, 1, 0.3}},
                                 std::pair{json{-6.1, -5}, json{0.3, 1, 2.6}}, std::pair{json{-3.9, -5}, json{0.3, 1, 2.6}}})
    d["furniture"].push_back({{"prefab", "Block"}, {"at", at}, {"size", size}});
}

struct MisplacedCase {
  const char* what;
  std::function<void(json&)> change;
  const char* path;
  const char* fault;
};

TEST_F(Placement, EachMisplacedThingIsNamedWithTheFileThePathAndTheFault) {
  const char* inside = "inside the collider of \"Environment/";
  const char* off = "off the floor the baby can reach";
  const MisplacedCase cases[] = {
      {"the grandma where she stood before, in the kitchen island", [](json& d) { d["chasers"][2]["at"] = {5, 8.5}; },
       "at /chasers/2: the chaser \"grandma\" (chaser) stands at (5.00, 8.50)", inside},
      {"the baby in the island", [](json& d) { d["baby"] = {3.5, 8}; }, "at /baby:", inside},
      {"the toy in the fridge", [](json& d) { d["object"] = {7, 11.1}; }, "at /object:", inside},
      {"a patrol's route through the stove", [](json& d) { d["chasers"][0]["route"][1] = {-2.5, 11.25}; },
       "at /chasers/0/route/1: route point 1 of the chaser \"father\"", inside},
      {"the mother on a post inside the wall between the rooms", [](json& d) { d["chasers"][1]["at"] = {-3, 5}; },
       "at /chasers/1: the chaser \"mother\" (post)", inside},
      {"the finish in a pen of blocks", [](json& d) { Pen(d); d["finish"] = {-5, -5}; }, "at /finish:", off},
      {"a patrol's route into the pen", [](json& d) { Pen(d); d["chasers"][0]["route"][0] = {-5, -5}; },
       "at /chasers/0/route/0:", off},
  };
  for (const MisplacedCase& c : cases) {
    const std::vector<std::string> problems = CheckChanged(c.change);
    ASSERT_EQ(problems.size(), 1u) << c.what << ": " << ::testing::PrintToString(problems);
    const std::string& p = problems.front();
    EXPECT_NE(p.find((*content_ / "levels" / "Level8.json").string() + ": " + c.path), std::string::npos) << c.what << ": " << p;
    EXPECT_NE(p.find(c.fault), std::string::npos) << c.what << ": " << p;
  }
  EXPECT_TRUE(CheckChanged([](json&) {}).empty()) << "the shipped eighth level stands on open floor";
}

TEST(PlacementCheck, EveryShippedLevelStandsOnOpenFloor) {
  for (const std::string& p : CheckPlacements(kContent)) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace levels
