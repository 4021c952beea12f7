// The approaches from eight bearings find a blind spot: level 37 as the generator first made
// it, with a plant between the mother's eye and the floor round her hands, lets a baby from
// her right walk into them unseen; the shipped level, the plant moved off her cone, does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/levels/level_scene.hpp"
#include "tools/playback/walkthrough_scratch_dir.hpp"
#include "tools/report/chaser_approach.hpp"

namespace report {
namespace {

const std::filesystem::path kContent = SNEAKLING_CONTENT_DIR;
constexpr int kLevel = 37;
constexpr const char* kShippedPlant = R"({"prefab": "Plant", "at": [-4.9, -0.6]})";
constexpr const char* kBlindPlant = R"({"prefab": "Plant", "at": [-2.9, 1.3]})";

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ChaserApproach, TheEightBearingsFindAPlantThatHidesAPostsHandsFromItsEye) {
  const BearingSweep shipped = SweepBearings(kContent, kLevel);
  EXPECT_GT(shipped.placed, 8);
  EXPECT_TRUE(shipped.unwarned.empty()) << shipped.unwarned.front();

  playback::ScratchDir scratch("approach");
  const std::filesystem::path content = scratch.path() / "content";
  std::filesystem::copy(kContent, content, std::filesystem::copy_options::recursive);
  const std::filesystem::path file = content / "levels" / "Level37.json";
  std::string text = Read(file);
  const std::size_t at = text.find(kShippedPlant);
  ASSERT_NE(at, std::string::npos) << "the shipped level's plant moved: update this test";
  text.replace(at, std::string(kShippedPlant).size(), kBlindPlant);
  std::ofstream(file) << text;
  levels::WriteLevels(content);

  const BearingSweep blind = SweepBearings(content, kLevel);
  ASSERT_FALSE(blind.unwarned.empty());
  EXPECT_EQ(blind.unsighted, 1);
  EXPECT_NE(blind.unwarned.front().find("Level37 chaser 0 from the right: seen never"), std::string::npos)
      << blind.unwarned.front();
  EXPECT_NE(blind.unwarned.front().find("caught without a sighting"), std::string::npos) << blind.unwarned.front();
}

}  // namespace
}  // namespace report
