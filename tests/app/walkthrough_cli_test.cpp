// The executable's tool modes: one outcome line and the exit status.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_sneakling.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

Ran Sneakling(const std::string& args) { return RunSneakling(args, false); }

const std::string kFixtures = SNEAKLING_FIXTURES_DIR;
// Built from kFixtures, which must stay above it: globals in one source file are initialised in
// order of definition.
const std::string kContent = " --content " + kFixtures + "/playback_content";

TEST(WalkthroughCli, PrintsTheOutcomeLineAndExitsWithIt) {
  struct Case {
    std::string args;
    int status;
    std::string line;
  };
  // The statuses tell outcomes apart: 0 for a win, 1 for a loss, 2 when the content or the
  // walkthrough cannot be loaded. The third case borrows level 1's walkthrough, so the missing
  // Level3 scene is what fails.
  const Case cases[] = {
      {"--level 1 --walkthrough " + kFixtures + "/playback_Level1.json" + kContent, 0, "won Level1 in "},
      {"--level 2 --walkthrough " + kFixtures + "/playback_Level2_straight.json" + kContent, 1, "lost Level2 in "},
      {"--level 3 --walkthrough " + kFixtures + "/playback_Level1.json" + kContent, 2,
       "content error: " + kFixtures + "/playback_content/scenes/Level3.json: at /: scene file not found"},
      {"--level 1 --walkthrough /nowhere.json" + kContent, 2, "content error: /nowhere.json: at /: file not found"},
  };
  for (const Case& c : cases) {
    const Ran r = Sneakling("--headless " + c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    // A reverse search limited to position 0 succeeds only if the output starts with the expected
    // text; the win and loss lines go on with details that are not fixed here.
    EXPECT_EQ(r.out.rfind(c.line, 0), 0u) << c.args << "\n" << r.out;
    // Exactly one newline means that nothing else was printed around the outcome.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one line: " << r.out;
  }
  // The same arguments as the winning case, minus --headless: status 2 comes from the missing
  // option.
  EXPECT_EQ(Sneakling("--level 1 --walkthrough " + kFixtures + "/playback_Level1.json" + kContent).status, 2)
      << "a walkthrough runs headless";
}

TEST(WalkthroughCli, AHeadlessReplayPrintsTheRecordedAttemptsLine) {
  const auto dir = MakeTempDir("cli-replay");
  const std::string file = (dir / "run.jsonl").string();
  const Ran recorded =
      Sneakling("--headless --level 1 --walkthrough " + kFixtures + "/playback_Level1.json --record " + file + kContent);
  // An assertion, since the replay below has nothing to read if the recording run failed.
  ASSERT_EQ(recorded.status, 0) << recorded.out;
  const Ran replayed = Sneakling("--headless --replay " + file + kContent);
  EXPECT_EQ(replayed.status, 0);
  // The whole output is compared, so a replay that wins on a different frame still fails.
  EXPECT_EQ(replayed.out, recorded.out) << "same outcome, frame, time and place";
  // A walkthrough file is not a recording. Recordings are parsed line by line, so its first line
  // is already refused as JSON.
  const Ran bad = Sneakling("--headless --replay " + kFixtures + "/playback_Level1.json" + kContent);
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.out.find("playback_Level1.json: line 1: at /: malformed JSON"), std::string::npos) << bad.out;
  std::filesystem::remove_all(dir);
}

TEST(WalkthroughCli, CheckLevelsFailsWithTheLoadersMessages) {
  // The intact content passes first, which shows that the check does not fail on every folder.
  Ran r = Sneakling("--check-levels" + kContent);
  EXPECT_EQ(r.status, 0) << r.out;
  r = Sneakling("--check-levels --content " + kFixtures + "/playback_broken");
  EXPECT_EQ(r.status, 1);
  // Both messages are expected from one run: a fault in Level1 must not stop the check before it
  // reaches Level3.
  EXPECT_NE(r.out.find("Level1.json: at /objects/1/components/0/root: dangling reference"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Level3.json: at /objects/1/tag: unknown tag \"Sofa\""), std::string::npos) << r.out;
}

}  // namespace
}  // namespace engine
