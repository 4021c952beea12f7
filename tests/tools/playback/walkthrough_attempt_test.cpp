// Whole headless attempts in the fixture game (tests/fixtures/playback_content): a
// persistent scene "Game" and two levels with the object behind a wall; Level2 has a trap
// that loses the game on the straight way to the object.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>

#include "engine/input/recorder_format.hpp"
#include "tools/playback/walkthrough_attempt.hpp"
#include "tests/support/test_engine.hpp"

namespace playback {
namespace {

using Outcome = AttemptResult::Outcome;
// Joined with plain strings to name walkthrough files and content folders, hence a string and not
// a path.
const std::string kFixtures = SNEAKLING_FIXTURES_DIR;

// Options for one level of the fixture game. Nothing is recorded unless a test sets `record`
// itself.
AttemptOptions Fixture(int level) {
  AttemptOptions o;
  o.contentDir = kFixtures + "/playback_content";
  o.level = level;
  o.keepLog = true;
  return o;
}

// Inline steps go through the same parser as walkthrough files; "test" stands where the file name
// would be in an error.
Walkthrough Steps(const char* json) { return ParseWalkthrough(nlohmann::json::parse(json), "test"); }

TEST(WalkthroughAttempt, TheFixtureWalkthroughWinsAndTheStraightRunLoses) {
  const AttemptResult won = PlayWalkthrough(Fixture(1), LoadWalkthrough(kFixtures + "/playback_Level1.json"));
  EXPECT_EQ(won.outcome, Outcome::Won) << DescribeResult(won);
  EXPECT_EQ(won.level, 1);
  // An assertion and not an expectation, since the next line dereferences the optional.
  ASSERT_TRUE(won.baby.has_value());
  EXPECT_LT(won.baby->z, -3.5f) << "won at the finish";
  EXPECT_GT(won.gameTime, 3.0) << "steal, walk and the throw's second all take time";

  const AttemptResult lost =
      PlayWalkthrough(Fixture(2), LoadWalkthrough(kFixtures + "/playback_Level2_straight.json"));
  EXPECT_EQ(lost.outcome, Outcome::Lost) << DescribeResult(lost);
  EXPECT_EQ(lost.level, 2);
  // The exit status tells a played and lost attempt (1) from one without a verdict: running out of
  // time and refused content both give 2.
  EXPECT_EQ(ExitStatus(lost), 1);
  // The Level1 way round the wall avoids the trap.
  const AttemptResult round = PlayWalkthrough(Fixture(2), LoadWalkthrough(kFixtures + "/playback_Level1.json"));
  EXPECT_EQ(round.outcome, Outcome::Won) << DescribeResult(round);
}

TEST(WalkthroughAttempt, RunsOutOfTimeWithTheReason) {
  struct Case {
    const char* name;
    const char* walkthrough;
    const char* reason;
  };
  // Three different clocks can end an attempt: a step's own timeout (3 s here), the settle time
  // after the last step (1 s), and the limit on the whole attempt. In the last case the limit of 2
  // s falls inside the 10 s wait, so the message names step 2 of 2.
  const Case cases[] = {
      {"into the wall", R"({"steps": [{"touch": true}, {"move": [-2, 0, 6], "timeout": 3}]})",
       "step 2 (move to (-2.00, 0.00, 6.00)) not reached within 3 s: the baby is at"},
      {"steps end without an outcome", R"({"steps": [{"touch": true}, {"wait": 1}], "settle": 1})",
       "the walkthrough's steps ended and nothing won or lost within 1 s"},
      {"time limit", R"({"steps": [{"touch": true}, {"wait": 10}], "timeLimit": 2})",
       "the time limit of 2 s ran out at step 2 of 2"},
  };
  for (const Case& c : cases) {
    const AttemptResult r = PlayWalkthrough(Fixture(1), Steps(c.walkthrough));
    EXPECT_EQ(r.outcome, Outcome::TimedOut) << c.name;
    EXPECT_EQ(ExitStatus(r), 2) << c.name;
    EXPECT_NE(r.message.find(c.reason), std::string::npos) << c.name << ": " << r.message;
  }
}

TEST(WalkthroughAttempt, BadContentComesBackWithTheLoadersMessage) {
  const Walkthrough w = Steps(R"({"steps": [{"touch": true}]})");
  // The content folder is swapped while the level stays 1, so the refusal comes from a reference
  // inside an existing scene. The steps are valid, which leaves the content as the cause.
  AttemptOptions broken = Fixture(1);
  broken.contentDir = kFixtures + "/playback_broken";
  AttemptResult r = PlayWalkthrough(broken, w);
  EXPECT_EQ(r.outcome, Outcome::ContentError);
  EXPECT_NE(r.message.find("Level1.json: at /objects/1/components/0/root: dangling reference"), std::string::npos)
      << r.message;
  // The fixture game has two levels, so level 3 has no scene file. That must come back as a
  // content error in the result too, not as an exception out of the call.
  r = PlayWalkthrough(Fixture(3), w);
  EXPECT_EQ(r.outcome, Outcome::ContentError);
  EXPECT_NE(r.message.find("Level3.json: at /: scene file not found"), std::string::npos) << r.message;
  EXPECT_EQ(ExitStatus(r), 2);
}

// The headless frame time and seeded random make a replay end exactly as the recording.
TEST(WalkthroughAttempt, AReplayOfARecordedAttemptEndsTheSameWayFrameForFrame) {
  const auto dir = engine::MakeTempDir("replay");
  const std::filesystem::path file = dir / "attempt.jsonl";
  struct Case {
    int level;
    const char* walkthrough;
  };
  // The order matters: both cases record to the same file, and the late-input check after the loop
  // reads what the last one, level 2, left there.
  for (const Case c : {Case{1, "/playback_Level1.json"}, Case{2, "/playback_Level2_straight.json"}}) {
    AttemptOptions o = Fixture(c.level);
    o.record = file;
    const AttemptResult original = PlayWalkthrough(o, LoadWalkthrough(kFixtures + c.walkthrough));
    const engine::InputRecording recording = engine::recording::Read(file);
    // The header must name the level and the closing entry the frame and outcome of the live
    // attempt, because a replay has nothing else to be compared with.
    EXPECT_EQ(recording.meta["level"], c.level);
    EXPECT_EQ(recording.endFrame, original.frames);
    EXPECT_EQ(recording.end, OutcomeName(original.outcome));
    // Without this an attempt that recorded no input at all could still agree with its replay.
    ASSERT_FALSE(recording.inputs.empty());

    const AttemptResult replayed = PlayRecording(Fixture(1), recording);  // the header names the level
    EXPECT_EQ(replayed.outcome, original.outcome) << DescribeResult(replayed);
    EXPECT_EQ(replayed.level, c.level);
    EXPECT_EQ(replayed.frames, original.frames);
    // Compared exactly, with no tolerance: the replay has to add up the same frame times in the
    // same order, so even a last-digit difference means the two runs drifted apart.
    EXPECT_EQ(replayed.gameTime, original.gameTime);
    ASSERT_TRUE(replayed.baby && original.baby);
    EXPECT_EQ(*replayed.baby, *original.baby) << DescribeResult(original) << "\n" << DescribeResult(replayed);
  }

  // The comparison can tell: the same input a few frames late ends elsewhere.
  engine::InputRecording late = engine::recording::Read(file);
  // Every input moves by the same 20 frames, so an input at frame 10 arrives at frame 30 while the
  // gaps between inputs stay as they were.
  for (auto& input : late.inputs) input.frame += 20;
  AttemptOptions o = Fixture(2);
  // The unshifted recording is replayed again with the same options, so the delay is the only
  // difference between the two runs compared.
  const AttemptResult original = PlayRecording(o, engine::recording::Read(file));
  const AttemptResult shifted = PlayRecording(o, late);
  EXPECT_NE(shifted.frames, original.frames);
  std::filesystem::remove_all(dir);
}

// A header whose level or seed would play some other attempt is refused, naming the file.
TEST(WalkthroughAttempt, ARecordingsHeaderOutOfRangeIsRefusedWithTheFile) {
  struct Case {
    const char* meta;
    const char* expected;
  };
  // The upper bound in the first message is 2^64 - 1, the largest 64-bit seed. Negative,
  // fractional and text seeds are each refused instead of being converted, and level 0 is refused
  // because levels count from 1.
  const Case cases[] = {
      {R"({"level": 1, "seed": -1})", "at /meta/seed: expected a whole number from 0 to 18446744073709551615, found -1"},
      {R"({"level": 1, "seed": 1.5})", "at /meta/seed: expected a whole number"},
      {R"({"level": 1, "seed": "1"})", "at /meta/seed"},
      {R"({"level": 0, "seed": 1})", "at /meta/level: expected a level number from 1 to 10000, found 0"},
      {R"({"seed": 1})", "has no \"level\""},
  };
  for (const Case& c : cases) {
    engine::InputRecording recording;
    recording.file = "runs/attempt.jsonl";
    recording.frameTime = 1.0f / 60.0f;
    recording.meta = nlohmann::json::parse(c.meta);
    const AttemptResult r = PlayRecording(Fixture(1), recording);
    EXPECT_EQ(r.outcome, AttemptResult::Outcome::ContentError) << c.meta;
    EXPECT_NE(r.message.find("runs/attempt.jsonl: line 1: "), std::string::npos) << r.message;
    EXPECT_NE(r.message.find(c.expected), std::string::npos) << r.message;
  }
}

}  // namespace
}  // namespace playback

namespace playback {
namespace {

// The shipped levels: each content/walkthroughs/Level{N}.json wins its level.
TEST(ShippedWalkthroughs, EveryLevelsWalkthroughWins) {
  const std::filesystem::path content = SNEAKLING_CONTENT_DIR;
  if (!std::filesystem::exists(content / "scenes" / "Game.json"))
    GTEST_SKIP() << "content/scenes/Game.json does not exist yet";
  const auto build = nlohmann::json::parse(std::ifstream(content / "build.json"));
  // Starts at 1 because position 0 of the build list holds the persistent scene and level n sits
  // at position n. A list of three scenes therefore checks levels 1 and 2.
  for (std::size_t n = 1; n < build["scenes"].size(); ++n) {
    const auto file = content / "walkthroughs" / fmt::format("Level{}.json", n);
    // A missing walkthrough fails the test but the loop goes on, so one run reports every level
    // that lacks one or does not win.
    if (!std::filesystem::exists(file)) {
      ADD_FAILURE() << file << " is missing";
      continue;
    }
    AttemptOptions o;
    o.contentDir = content;
    o.level = static_cast<int>(n);
    o.keepLog = true;
    const AttemptResult r = PlayWalkthrough(o, LoadWalkthrough(file));
    EXPECT_EQ(r.outcome, AttemptResult::Outcome::Won) << DescribeResult(r);
  }
}

}  // namespace
}  // namespace playback
