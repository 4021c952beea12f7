/*
 * Starts the game with headless command lines and judges it by its exit status and by the text it
 * printed. Each test makes a temporary data folder, hands it to the game with --data-dir and
 * removes it at the end. The expected figures follow from the frame count at 60 frames a second,
 * so a run needs no real clock to be checked. One test also holds the data folder itself while the
 * game runs, to see how the game behaves when the save is taken.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <string>

#include "engine/core/prefs.hpp"
#include "tests/support/bad_entries.hpp"
#include "tests/support/run_sneakling.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

Ran Execute(const std::string& args) { return RunSneakling(args, true); }

TEST(HeadlessRunner, RunsTheDemoSceneAndReportsWhatHappened) {
  const auto data = MakeTempDir("headless");
  const Ran r = Execute("--headless --scene Demo --frames 90 --seed 3 --log --print-tree --data-dir " + data.string());
  EXPECT_EQ(r.status, 0) << r.out;
  // 90 frames at 1/60 s each make the 1.500 s of game time. That is past the one-second mark at
  // which the demo switches its lamp off, so a run shorter than 60 frames would fail the lamp
  // checks below.
  EXPECT_NE(r.out.find("scene Demo: 90 frames, game time 1.500 s"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("one second: switching the lamp off"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("called through a hook"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Lamp [inactive]"), std::string::npos) << r.out;
  // 1.5 s at 90 degrees per second.
  EXPECT_NE(r.out.find("rotation (0.0, 135.0, 0.0)"), std::string::npos) << r.out;
  std::filesystem::remove_all(data);
}

// A run prints its result; the scene tree only when asked for.
TEST(HeadlessRunner, PrintsItsResultAndTheSceneTreeOnlyWhenAsked) {
  const auto data = MakeTempDir("headless");
  const std::string args = "--headless --scene Demo --frames 90 --seed 3 --data-dir " + data.string();
  const Ran plain = RunSneakling(args, false);
  EXPECT_EQ(plain.status, 0) << plain.out;
  // Whole-text equality, so one stray log line on a plain run fails the test.
  EXPECT_EQ(plain.out, "scene Demo: 90 frames, game time 1.500 s\n");
  const Ran tree = RunSneakling(args + " --print-tree", false);
  EXPECT_EQ(tree.status, 0) << tree.out;
  // rfind with position 0 can only match at the very start, which makes this a "starts with"
  // check: the result line comes before the tree.
  EXPECT_EQ(tree.out.rfind("scene Demo: 90 frames, game time 1.500 s\n", 0), 0u) << tree.out;
  EXPECT_NE(tree.out.find("Lamp [inactive]"), std::string::npos) << tree.out;
  std::filesystem::remove_all(data);
}

TEST(HeadlessRunner, BadContentExitsNonZeroWithTheLoadersMessage) {
  const auto data = MakeTempDir("headless");
  const std::string fixtures = SNEAKLING_FIXTURES_DIR;
  Ran r = Execute("--headless --scene nowhere --frames 1 --content " + fixtures + " --data-dir " + data.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("nowhere.json: at /: scene file not found"), std::string::npos) << r.out;
  r = Execute("--headless --scene core_spin --frames 30 --print-tree --content " + fixtures + " --data-dir " + data.string());
  EXPECT_EQ(r.status, 0) << r.out;
  // 30 frames turn the object 30 degrees about z, or one degree a frame on average.
  EXPECT_NE(r.out.find("Top  position (0.000, 0.000, 0.000)  rotation (0.0, 0.0, 30.0)"), std::string::npos) << r.out;
  // The level loads after start-up, once the game has switched its log off: its failure
  // still reaches stderr, and the run fails.
  const auto content = data / "content";
  // The fixture is copied so that the broken level is written to the copy and the shared one stays
  // as it is.
  std::filesystem::copy(fixtures + "/playback_content", content, std::filesystem::copy_options::recursive);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game starts.
  std::ofstream(content / "scenes" / "Level1.json") << R"({"objects": [{"name": "Sofa", "tag": "Sofa"}]})";
  // The content sits inside the temporary folder here, so the save data gets a subfolder of its
  // own.
  r = Execute("--headless --scene Game --frames 30 --content " + content.string() + " --data-dir " + (data / "d").string());
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("Level1.json: at /objects/0/tag: unknown tag \"Sofa\""), std::string::npos) << r.out;
  std::filesystem::remove_all(data);
}

// A second game on a data folder another game holds (here this test) plays without saving
// and says so, leaving the first one's save as it is.
TEST(HeadlessRunner, ASecondGameOnTheSameDataFolderPlaysWithoutSaving) {
  const auto data = MakeTempDir("two-games");
  const std::string args = "--headless --frames 30 --level 2 --data-dir " + data.string();
  {
    // Holds the data folder until the end of this block; the first run has to happen inside it.
    Prefs first(data / "prefs.json");
    first.SetInt("coins", 975);
    ASSERT_TRUE(first.Save());
    const std::string before = ReadText(data / "prefs.json");
    const Ran r = Execute(args);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("another game is using the saved data in " + data.string() + "; this one plays on it without saving"),
              std::string::npos) << r.out;
    EXPECT_EQ(ReadText(data / "prefs.json"), before);
  }
  // The Prefs object is gone by now, so the same command finds the folder free and must not print
  // the notice.
  const Ran alone = Execute(args);
  EXPECT_EQ(alone.out.find("another game is using"), std::string::npos) << alone.out;
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace engine
