// The solver proves every shipped level from the level alone, with a walkthrough that the
// walkthrough runner wins once written out and read back; and it says so when a level
// cannot be won.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/test_engine.hpp"
#include "tools/levels/level_scene.hpp"
#include "tools/playback/walkthrough_attempt.hpp"
#include "tools/solver/solver.hpp"
#include "tools/solver/walkthrough_json.hpp"

namespace solver {
namespace {

const std::filesystem::path kContent = SNEAKLING_CONTENT_DIR;

TEST(Solver, ItsWalkthroughWinsEveryShippedLevel) {
  const auto levels = levels::ListLevels(kContent);
  ASSERT_FALSE(levels.empty());
  for (const levels::LevelFiles& f : levels) {
    const SolveResult r = Solve(kContent, f.number);
    ASSERT_TRUE(r.solved) << "Level" << f.number << ": " << r.why;
    const std::string text = WalkthroughText(r.walkthrough);
    const game::Walkthrough back = game::ParseWalkthrough(nlohmann::json::parse(text), "solved.json");
    ASSERT_EQ(back.steps.size(), r.walkthrough.steps.size());
    game::AttemptOptions o;
    o.contentDir = kContent;
    o.level = f.number;
    const game::AttemptResult played = game::PlayWalkthrough(o, back);
    EXPECT_EQ(played.outcome, game::AttemptResult::Outcome::Won) << "Level" << f.number << ": "
                                                                 << game::DescribeResult(played) << "\n" << text;
  }
}

// A copy of the content whose first level has a mother at a post beside the toy, looking
// at it all the time with a wide cone: no way reaches the toy unseen.
TEST(Solver, SaysWhenNoWayCanWin) {
  const std::filesystem::path content = engine::MakeTempDir("solver-unwinnable");
  std::filesystem::copy(kContent, content, std::filesystem::copy_options::recursive);
  const std::filesystem::path file = content / "levels" / "Level1.json";
  nlohmann::json level = nlohmann::json::parse(std::ifstream(file));
  level["chasers"] = nlohmann::json::parse(
      R"([{"kind": "post", "id": "mother", "at": [4, 4.5], "facing": 0, "turns": "none", "vision": 6, "angle": 160}])");
  std::ofstream(file) << level.dump(1);
  levels::WriteLevels(content);
  const SolveResult r = Solve(content, 1);
  EXPECT_FALSE(r.solved);
  EXPECT_NE(r.why.find("no unseen way to the object"), std::string::npos) << r.why;
  std::filesystem::remove_all(content);
}

}  // namespace
}  // namespace solver
