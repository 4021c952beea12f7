#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_engine.hpp"
#include "tools/fuzz/fuzz_round.hpp"

namespace fuzz {
namespace {

// Every kept input that once crashed or hung a round must now end in one content error.
TEST(FuzzRegressions, EveryKeptInputIsRefusedWithItsMessage) {
  const auto work = engine::MakeTempDir("fuzz-replay");
  int cases = 0;
  for (auto& entry : std::filesystem::directory_iterator(SNEAKLING_FUZZ_CASES)) {
    if (!entry.is_directory()) continue;
    ++cases;
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(ReplayCase(entry.path(), SNEAKLING_CONTENT_DIR, work / "content"), "");
  }
  EXPECT_GT(cases, 0) << "no kept inputs under " << SNEAKLING_FUZZ_CASES;
  std::filesystem::remove_all(work);
}

// The round itself: clean content plays clean, and what it reports is the loader's message.
TEST(FuzzRound, ShippedContentPlaysCleanAndDamageEndsInAContentError) {
  const auto work = engine::MakeTempDir("fuzz-round");
  const auto copy = work / "content";
  CopyContent(SNEAKLING_CONTENT_DIR, copy);
  const RoundResult clean = PlayLevel(copy, 1, 30);
  EXPECT_EQ(clean.kind, RoundResult::Kind::Clean) << clean.message;
  std::ofstream(copy / "scenes" / "Level1.json") << R"({"objects": [{"name": 5}]})";
  const RoundResult bad = PlayLevel(copy, 1, 30);
  EXPECT_EQ(bad.kind, RoundResult::Kind::ContentError);
  EXPECT_NE(bad.message.find("Level1.json: at /objects/0/name: expected a string"), std::string::npos) << bad.message;
  std::filesystem::remove_all(work);
}

}  // namespace
}  // namespace fuzz
