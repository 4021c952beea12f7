// The human model against small rooms: one where nothing watches the way, which it wins
// nearly always, one whose toy sits in a sweeping cone, which it loses most of the time, and
// one where waiting for a sweep to pass wins.
// The same seed plays the same attempt.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/load_context.hpp"
#include "tests/support/test_engine.hpp"
#include "tools/human/human_runs.hpp"
#include "tools/levels/level_scene.hpp"

namespace human {
namespace {

const std::filesystem::path kContent = SNEAKLING_CONTENT_DIR;
const std::filesystem::path kFixtures = SNEAKLING_FIXTURES_DIR;

// A copy of the content whose first level is a fixture room.
class HumanRooms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    content_ = engine::MakeTempDir("human-rooms");
    std::filesystem::copy(kContent, content_, std::filesystem::copy_options::recursive);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(content_); }
  static void UseRoom(const char* fixture) {
    std::filesystem::copy_file(kFixtures / "human" / fixture, content_ / "levels" / "Level1.json",
                               std::filesystem::copy_options::overwrite_existing);
    levels::WriteLevels(content_);
  }
  static std::filesystem::path content_;
};
std::filesystem::path HumanRooms::content_;

TEST_F(HumanRooms, WinsAnOpenRoomAndLosesWhereAConeSweepsTheToy) {
  struct Case {
    const char* fixture;
    int minWins, maxWins;  // of 8 runs
  };
  // In the third a slow cone sweeps across the way to the toy: a straight run loses it, and
  // so does a thumb that does not read the cones it sees; one that waits wins.
  const Case cases[] = {{"open_room.json", 7, 8}, {"swept_toy.json", 0, 3}, {"wait_for_sweep.json", 6, 8}};
  for (const Case& c : cases) {
    UseRoom(c.fixture);
    const HumanFigures f = PlayAsHuman(content_, 1, 8, 1);
    EXPECT_GE(f.wins, c.minWins) << c.fixture << "\n" << Describe(f);
    EXPECT_LE(f.wins, c.maxWins) << c.fixture << "\n" << Describe(f);
    int losses = 0;
    for (int n : f.losses) losses += n;
    EXPECT_EQ(f.wins + losses, f.runs) << c.fixture;
    if (f.wins > 0) {
      EXPECT_GT(f.medianWin, 2.0) << c.fixture;
    }
  }
}

TEST_F(HumanRooms, ASeedPlaysTheSameAttemptAndAnotherSeedAnotherHand) {
  UseRoom("swept_toy.json");
  const Attempt a = PlayOnce(content_, 1, 5), b = PlayOnce(content_, 1, 5), c = PlayOnce(content_, 1, 6);
  EXPECT_EQ(a.ending, b.ending);
  EXPECT_DOUBLE_EQ(a.seconds, b.seconds);
  EXPECT_DOUBLE_EQ(a.hand.reaction, b.hand.reaction);
  EXPECT_NE(a.hand.reaction, c.hand.reaction);
}

TEST(HumanModel, ALevelThatIsNotThereIsAContentError) {
  try {
    PlayOnce(kContent, 99, 1);
    FAIL() << "Level99 played";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("99"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace human
