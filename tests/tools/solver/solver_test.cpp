// The solver proves every shipped level from the level alone, with a walkthrough that the
// walkthrough runner wins once written out and read back; it wins changed levels that can
// be won and says so when a level cannot be.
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
    // The play it reports (time, trace) is the play of the walkthrough it returns.
    EXPECT_TRUE(r.log.ended && r.log.won) << "Level" << f.number;
    EXPECT_GT(r.log.endTime, 0) << "Level" << f.number;
    const std::string text = WalkthroughText(r.walkthrough);
    const playback::Walkthrough back = playback::ParseWalkthrough(nlohmann::json::parse(text), "solved.json");
    ASSERT_EQ(back.steps.size(), r.walkthrough.steps.size());
    playback::AttemptOptions o;
    o.contentDir = kContent;
    o.level = f.number;
    const playback::AttemptResult played = playback::PlayWalkthrough(o, back);
    EXPECT_EQ(played.outcome, playback::AttemptResult::Outcome::Won) << "Level" << f.number << ": "
                                                                 << playback::DescribeResult(played) << "\n" << text;
  }
}

// Changed levels on a copy of the content: a mother at a post beside the toy who looks at it
// all the time leaves no way; one turning all round with a long cone in level 3 sweeps the
// start's neighbourhood too, and the way starts by waiting where the baby stands.
TEST(Solver, SolvesWhatCanBeWonAndSaysWhenNothingCan) {
  struct Case {
    int level;
    const char* chasers;
    bool solved;
    const char* why;
  };
  const Case cases[] = {
      {1, R"([{"kind": "post", "id": "mother", "at": [4, 4.5], "facing": 0, "turns": "none", "vision": 6, "angle": 160}])",
       false, "no unseen way to the object"},
      {3, R"([{"kind": "post", "id": "mother", "at": [0, 6.2], "facing": 180, "turns": "around", "vision": 12, "angle": 120}])",
       true, ""},
  };
  for (const Case& c : cases) {
    const std::filesystem::path content = engine::MakeTempDir("solver-changed");
    std::filesystem::copy(kContent, content, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = content / "levels" / fmt::format("Level{}.json", c.level);
    nlohmann::json level = nlohmann::json::parse(std::ifstream(file));
    level["chasers"] = nlohmann::json::parse(c.chasers);
    std::ofstream(file) << level.dump(1);
    levels::WriteLevels(content);
    const SolveResult r = Solve(content, c.level);
    EXPECT_EQ(r.solved, c.solved) << c.chasers << "\n" << r.why;
    if (!c.solved) {
      EXPECT_NE(r.why.find(c.why), std::string::npos) << r.why;
    }
    if (r.solved) {
      playback::AttemptOptions o;
      o.contentDir = content;
      o.level = c.level;
      EXPECT_EQ(playback::PlayWalkthrough(o, r.walkthrough).outcome, playback::AttemptResult::Outcome::Won);
    }
    std::filesystem::remove_all(content);
  }
}

// A level that would search for hours stops at the budget and says so; one probe serves both.
TEST(Solver, GivesUpAtItsBudgetWithTheReason) {
  const LevelPicture pic = Probe(kContent, 1, kProbeSeconds);
  struct Case {
    SolveBudget budget;
    const char* says;
  };
  const Case cases[] = {
      {SolveBudget{0, std::size_t{1} << 40}, "gave up after"},
      {SolveBudget{1e9, 1}, "MB in memory (the budget is 0 MB)"},
  };
  for (const Case& c : cases) {
    const SolveResult r = Solve(pic, kContent, c.budget);
    EXPECT_FALSE(r.solved);
    EXPECT_EQ(r.simulations, 0) << "no attempt is played past the budget";
    EXPECT_NE(r.why.find(c.says), std::string::npos) << r.why;
  }
}

}  // namespace
}  // namespace solver
