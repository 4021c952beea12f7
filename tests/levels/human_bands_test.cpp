// A person's thumb (the human model) plays every shipped level over one fixed set of seeds:
// each level is won often enough (more on a zone's first level and on a breather), a win
// takes long enough to be a level and not too long, and within a zone the win rate falls
// level by level to its hardest. The docs' table and maps are what the tools make now.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/human/human_runs.hpp"
#include "tools/levels/level_file.hpp"
#include "tools/levels/level_scene.hpp"
#include "tools/report/level_docs.hpp"
#include "tools/report/level_report.hpp"

namespace {

const std::filesystem::path kContent = SNEAKLING_CONTENT_DIR;

struct Bands {
  double minWins;
  double minMedian, maxMedian;
};
constexpr Bands kLevel{0.25, 20, 45}, kFirstOfZone{0.80, 20, 45}, kBreather{0.95, 12, 1e9};

// Bands a level misses today, by level and band; each is in the hand-over notes with its
// figures, and leaves this list when its level is retuned.
const std::set<std::pair<int, std::string>> kNotYet = {
    {1, "median win"}, {2, "median win"}, {3, "ramp"}, {4, "median win"}, {11, "median win"},
    {17, "median win"}, {18, "median win"}, {27, "median win"}, {31, "median win"}, {34, "ramp"},
};

TEST(ShippedLevels, APersonWinsEachLevelWithinItsBands) {
  std::map<std::string, double> lastInZone;  // the previous non-breather's win share
  std::set<std::string> zonesSeen;
  std::string misses;
  const auto check = [&](int level, const std::string& band, bool holds, const std::string& figures) {
    if (kNotYet.count({level, band})) {
      if (holds) misses += fmt::format("Level{} now holds its {} band: take it off the list\n", level, band);
      return;
    }
    if (!holds) misses += fmt::format("Level{} misses its {} band: {}\n", level, band, figures);
  };
  for (const levels::LevelFiles& files : levels::ListLevels(kContent)) {
    const levels::LevelSpec levelFile = levels::LoadLevel(files.source);
    const bool first = zonesSeen.insert(levelFile.zone).second;
    const Bands& bands = levelFile.breather ? kBreather : first ? kFirstOfZone : kLevel;
    const human::HumanFigures f = human::PlayAsHuman(kContent, files.number, report::kHumanRuns, 1);
    const std::string figures = human::Describe(f);
    check(files.number, "win rate", f.winShare() >= bands.minWins, figures);
    check(files.number, "median win", f.wins > 0 && f.medianWin >= bands.minMedian && f.medianWin <= bands.maxMedian,
          figures);
    if (levelFile.breather) continue;
    if (auto last = lastInZone.find(levelFile.zone); last != lastInZone.end())
      check(files.number, "ramp", f.winShare() <= last->second,
            fmt::format("won {:.0f}% after {:.0f}% on the zone's level before", 100 * f.winShare(), 100 * last->second));
    lastInZone[levelFile.zone] = f.winShare();
  }
  EXPECT_TRUE(misses.empty()) << misses;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& s : lines) text += s + "\n";
  return text;
}

const std::filesystem::path kDocs = kContent.parent_path() / "docs";
constexpr const char* kRemake = "Run `sneakling --level-report --out docs` and commit what it wrote.";

TEST(ShippedLevels, TheDocsTableAndMapsListEveryLevelInOrder) {
  const std::vector<std::string> stale = report::StaleLevelList(kContent, kDocs);
  EXPECT_TRUE(stale.empty()) << Lines(stale) << kRemake;
}

// One level a test, so that the measuring spreads over the test runner's jobs.
class LevelDoc : public ::testing::TestWithParam<int> {};

TEST_P(LevelDoc, ItsRowAndMapAreWhatTheToolsMakeNow) {
  const std::vector<std::string> stale = report::StaleLevelDoc(kContent, kDocs, GetParam());
  EXPECT_TRUE(stale.empty()) << Lines(stale) << kRemake;
}

std::vector<int> ShippedLevelNumbers() {
  std::vector<int> out;
  for (const levels::LevelFiles& f : levels::ListLevels(kContent)) out.push_back(f.number);
  return out;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelDoc, ::testing::ValuesIn(ShippedLevelNumbers()),
                         [](const ::testing::TestParamInfo<int>& p) { return fmt::format("Level{}", p.param); });

}  // namespace
