// The level generator: requests it refuses before trying anything, proposals that vary by
// seed and repeat by seed, and a full run whose level is the same bytes twice.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/support/test_engine.hpp"
#include "tools/generator/generator.hpp"
#include "tools/generator/layout.hpp"
#include "tools/generator/zone_kit.hpp"
#include "tools/levels/level_file.hpp"

namespace generator {
namespace {

const std::filesystem::path kContent = SNEAKLING_CONTENT_DIR;

// A content folder whose only zone, the attic, has its looks but no furniture list.
struct BareZoneContent {
  std::filesystem::path dir = engine::MakeTempDir("generator-bare");
  BareZoneContent() {
    std::filesystem::create_directories(dir / "levels");
    std::ofstream(dir / "levels" / "zones.json")
        << R"({"attic": {"floor": "materials/ZoneFloor", "wall": "materials/ZoneWall", "rug": "materials/ZoneRug",
              "light": {}, "background": "#000000"}})";
  }
  ~BareZoneContent() { std::filesystem::remove_all(dir); }
};

TEST(Generator, RefusesARequestItCannotMeetBeforeTryingAnything) {
  BareZoneContent bare;
  struct Case {
    const char* what;
    std::filesystem::path content;
    const char* zone;
    int difficulty;
    std::optional<Band> band;
    const char* says;
  };
  const Case cases[] = {
      {"a band upside down", kContent, "living", 3, Band{0.9, 0.3}, "0.90 to 0.30 holds no win rate"},
      {"a band past 1", kContent, "living", 3, Band{0.5, 1.5}, "holds no win rate"},
      {"a band every level must beat", kContent, "living", 3, Band{0.05, 0.15}, "lies under 0.25"},
      {"a difficulty off the scale", kContent, "living", 11, std::nullopt, "expected 1 (the gentlest) to 10"},
      {"an unknown zone", kContent, "attic", 3, std::nullopt, "at /attic: no such zone; expected one of bathroom, bedroom, garage, garden, kitchen, living, playroom, porch"},
      {"a zone without furniture", bare.dir, "attic", 3, std::nullopt, "at /attic/furniture: the zone lists no furniture"},
  };
  for (const Case& c : cases) {
    Request r;
    r.contentDir = c.content;
    r.zone = c.zone;
    r.difficulty = c.difficulty;
    r.band = c.band;
    r.judge = [&](const std::filesystem::path&, int) -> double {
      ADD_FAILURE() << c.what << ": a refused request was judged";
      return 0;
    };
    const Result out = Generate(r);
    EXPECT_FALSE(out.accepted) << c.what;
    EXPECT_NE(out.refusal.find(c.says), std::string::npos) << c.what << ": " << out.refusal;
    EXPECT_TRUE(out.rejected.empty()) << c.what;
  }
}

TEST(Generator, EveryDifficultyAsksForABandAtOrAboveTheFloor) {
  for (int d = kMinDifficulty; d <= kMaxDifficulty; ++d) {
    const Band b = BandFor(d);
    EXPECT_GE(b.min, kFloorWinRate) << d;
    EXPECT_LT(b.min, b.max) << d;
    if (d > kMinDifficulty) {
      EXPECT_LT(b.min, BandFor(d - 1).min) << "difficulty " << d << " is no harder than " << d - 1;
    }
  }
}

// The same seed gives the same text; seeds in a row give rooms of every shape and chasers
// of every kind, each proposal a level file the reader takes.
TEST(Generator, ProposalsRepeatBySeedAndVaryAcrossSeeds) {
  const ZoneKit kit = ReadZoneKit(kContent, "kitchen");
  std::set<std::string> shapes, kinds, texts;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    const int difficulty = 1 + static_cast<int>(seed % 10);
    const Proposal p = Propose(kit, difficulty, seed);
    const std::string text = LevelText(p.level);
    EXPECT_EQ(text, LevelText(Propose(kit, difficulty, seed).level)) << "seed " << seed;
    EXPECT_NO_THROW(levels::ParseLevel(nlohmann::json::parse(text), fmt::format("seed {}", seed))) << text;
    shapes.insert(p.shape);
    for (const auto& c : p.level["chasers"]) kinds.insert(c["kind"].get<std::string>());
    texts.insert(text);
  }
  EXPECT_EQ(shapes, (std::set<std::string>{"open", "split", "corner", "zigzag"}));
  EXPECT_EQ(kinds, (std::set<std::string>{"post", "patrol", "dog", "chaser"}));
  EXPECT_EQ(texts.size(), 40u);
}

// A whole run twice: the level the solver wins is the same bytes both times, and a judge
// that never finds the rate in the band turns every try down, saying so.
TEST(Generator, AFullRunIsTheSameLevelTwiceAndTheJudgeHasTheLastWord) {
  Request r;
  r.contentDir = kContent;
  r.zone = "living";
  r.difficulty = 2;
  r.seed = 7;
  r.judge = [](const std::filesystem::path&, int) { return 0.85; };
  const Result a = Generate(r), b = Generate(r);
  std::string rejected;
  for (const std::string& line : a.rejected) rejected += line + "\n";
  ASSERT_TRUE(a.accepted) << rejected;
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.rejected, b.rejected);
  ASSERT_TRUE(a.winRate);

  r.tries = 1;
  r.seed = a.seed;
  r.judge = [](const std::filesystem::path&, int) { return 0.1; };
  const Result refused = Generate(r);
  EXPECT_FALSE(refused.accepted);
  ASSERT_EQ(refused.rejected.size(), 1u);
  EXPECT_NE(refused.rejected[0].find("a human-like player wins 10%, outside"), std::string::npos) << refused.rejected[0];
}

}  // namespace
}  // namespace generator
