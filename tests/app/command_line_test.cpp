// The executable's front door: which mode a command line opens, and the options a mode
// would ignore refused with a message instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/gl_driver.hpp"
#include "tests/support/run_sneakling.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

Ran Sneakling(const std::string& args) { return RunSneakling(args, true); }

TEST(CommandLine, OpensTheRightModeAndRefusesWhatAModeIgnores) {
  const auto data = MakeTempDir("cli");
  const std::string dir = " --data-dir " + data.string();
  struct Case {
    std::string args;
    int status;
    std::string shows;    // a line that must be in the output
    std::string absent;   // text that must not be
  };
  const Case cases[] = {
      // No scene: the game, at the level asked for, with nothing logged unasked.
      {"--headless --frames 5 --level 2 --print-tree" + dir, 0, "\nLevel2\n", "Setting up logs"},
      {"--headless --frames 5 --scene Game --level 3 --print-tree" + dir, 0, "\nLevel3\n", "[info]"},
      {"--headless --frames 5 --level 2 --log" + dir, 0, "[info] Setting up logs", ""},
      {"--headless --frames 1 --level 99" + dir, 1, "level 99 is not in the level system's chapters", ""},
      {"--headless --frames 2 --scene Demo" + dir, 0, "scene Demo: 2 frames", "[info]"},
      {"--scene DemoRoom --level 2", 2, "--level does nothing in a --scene window: levels are played by the game", ""},
      {"--headless --scene Demo --level 2", 2, "--level does nothing in a headless --scene run", ""},
      {"--headless --frames 1 --screenshot shot.png", 2, "--screenshot does nothing in the headless game", ""},
      {"--screenshot shot.png", 2, "--screenshot needs --frames N", ""},
      {"--headless --fullscreen", 2, "--fullscreen does nothing in the headless game", ""},
      {"--headless --window 300 400", 2, "--window does nothing in the headless game", ""},
      {"--headless --frames 2 --scene Demo --profile" + dir, 0, "scene Demo: 2 frames", ""},
      {"--pose-sheet-only Baby", 2, "--pose-sheet-only does nothing in the game", ""},
      {"--pose-sheet sheet.png --level 2", 2, "--level does nothing in --pose-sheet", ""},
      {"--check-levels --level 2", 2, "--level does nothing in --check-levels", ""},
      {"--walkthrough auto", 2, "--walkthrough needs --headless", ""},
      {"--headless --walkthrough auto --frames 10", 2, "--frames does nothing in --walkthrough", ""},
      {"--headless --record run.jsonl", 2, "--record in a headless run needs --walkthrough", ""},
      {"--replay run.jsonl --record other.jsonl", 2, "--record does nothing in a windowed --replay", ""},
      {"--headless --replay run.jsonl --data-dir /tmp", 2, "--data-dir does nothing in a headless --replay", ""},
      // The level maker's modes.
      {"--map 1", 2, "--map needs --out FILE.png", ""},
      {"--solve 1 --level 2", 2, "--level does nothing in --solve", ""},
      {"--generate --zone living", 2, "--generate needs --zone Z and --out FILE", ""},
      {"--generate --zone attic --out level.json", 2, "at /attic: no such zone; expected one of", "wrote"},
      {"--generate --zone living --difficulty 0 --out level.json", 2, "difficulty 0 is out of range: expected 1", "wrote"},
      {"--headless --zone living", 2, "--zone does nothing in the headless game: it is for --generate", ""},
      {"--play-as-human 1 --out table.md", 2, "--out does nothing in --play-as-human: it names where --solve, --map, --level-report or --generate writes", ""},
      {"--headless --runs 3", 2, "--runs does nothing in the headless game: it counts the attempts of --play-as-human", ""},
      {"--play-as-human 99 --runs 1", 2, "Level99 cannot be played", ""},
      {"--play-as-human 10 --runs 2 --seed 3", 0, "Level10: won ", ""},
      {"--build-levels --headless", 2, "--headless does nothing in --build-levels", ""},
      {"--solve 99", 2, "level 99", ""},
      // A seed is a whole number that fits; -1 must not wrap to the largest one.
      {"--headless --frames 1 --seed -1" + dir, 105, "expected a whole number from 0 to 18446744073709551615, found \"-1\"", ""},
      {"--headless --frames 1 --seed 18446744073709551616" + dir, 105, "expected a whole number", ""},
      {"--headless --frames 1 --seed 1.5" + dir, 105, "expected a whole number", ""},
      {"--headless --frames 1 --seed 18446744073709551615" + dir, 0, "scene Game: 1 frames", ""},
      // Out-of-range numbers, in plain words rather than CLI11's range up to 1.8e308.
      {"--level 0", 105, "--level: expected a whole number from 1 up, found 0", "1797693"},
      {"--headless --frames -1", 105, "--frames: expected a whole number from 0 up, found -1", "1797693"},
      {"--map 0 --out m.png", 105, "--map: expected a whole number from 1 up, found 0", "1797693"},
  };
  for (const Case& c : cases) {
    const Ran r = Sneakling(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.shows), std::string::npos) << c.args << "\n" << r.out;
    if (!c.absent.empty()) {
      EXPECT_EQ(r.out.find(c.absent), std::string::npos) << c.args << "\n" << r.out;
    }
  }
  std::filesystem::remove_all(data);
}

// Two modes at once are refused as such, and the way out a refusal names is one that works:
// "drop --headless" only where the same mode in a window reads the option, else the modes
// that do read it.
TEST(CommandLine, RefusalsNameTwoModesAndAWayOutThatWorks) {
  UseOffscreenGl();  // the advice taken opens a window for a frame
  const auto data = MakeTempDir("cli-refusals");
  struct Case {
    std::string args;
    std::string shows;
    std::string absent;
  };
  const Case cases[] = {
      {"--check-levels --build-levels", "--build-levels does nothing in --check-levels: it picks a mode of its own", ""},
      {"--level-report --map 2 --out m.png", "--map does nothing in --level-report: it picks a mode of its own", ""},
      {"--headless --walkthrough auto --replay r.jsonl", "--replay does nothing in --walkthrough: it picks a mode of its own", ""},
      {"--solve 1 --fullscreen", "--fullscreen does nothing in --solve: it is for ", "drop --headless"},
      {"--check-levels --window 300 400", "--window does nothing in --check-levels: it is for ", "drop --headless"},
      {"--record r.jsonl --timing", "--timing does nothing in --record: it is for ", "drop --headless"},
      // Without --headless a walkthrough is refused, so that is no way out.
      {"--headless --walkthrough auto --screenshot s.png", "--screenshot does nothing in --walkthrough: it is for ", "drop --headless"},
      {"--pose-sheet s.png --frames 3", "--frames does nothing in --pose-sheet: it is for ", "attempt"},
      {"--headless --replay r.jsonl --frames 3", "--frames does nothing in a headless --replay: it is for a window: drop --headless", ""},
      {"--headless --scene Demo --frames 1 --timing --data-dir " + data.string(), "--timing does nothing in a headless --scene run: it is for a window: drop --headless", ""},
      {"--headless --walkthrough auto --print-tree", "--print-tree does nothing in --walkthrough: it is for ", ""},
  };
  for (const Case& c : cases) {
    const Ran r = Sneakling(c.args);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.shows), std::string::npos) << c.args << "\n" << r.out;
    if (!c.absent.empty()) {
      EXPECT_EQ(r.out.find(c.absent), std::string::npos) << c.args << "\n" << r.out;
    }
    // Taking the advice: the same line in a window reads the option.
    if (r.out.find("drop --headless") != std::string::npos) {
      std::string windowed = c.args;
      const std::size_t at = windowed.find("--headless ");
      if (at == std::string::npos) {
        ADD_FAILURE() << c.args << ": told to drop a --headless it was not given\n" << r.out;
        continue;
      }
      windowed.erase(at, 11);
      const std::string option = r.out.substr(0, r.out.find(' '));
      const Ran w = Sneakling(windowed);
      EXPECT_EQ(w.out.find(option + " does nothing"), std::string::npos) << windowed << "\n" << w.out;
    }
  }
  std::filesystem::remove_all(data);
}

// A recording written over the walkthrough it records would lose the input being played.
TEST(CommandLine, ARecordingOntoTheWalkthroughBeingPlayedIsRefused) {
  const auto data = MakeTempDir("cli-record");
  const auto walkthrough = data / "w.json";
  std::filesystem::copy_file(std::string(SNEAKLING_FIXTURES_DIR) + "/playback_Level1.json", walkthrough);
  const auto before = std::filesystem::file_size(walkthrough);
  const std::string content = std::string(" --content ") + SNEAKLING_FIXTURES_DIR + "/playback_content";
  const Ran r = Sneakling("--headless --level 1 --walkthrough " + walkthrough.string() + " --record " +
                          (data / "." / "w.json").string() + content);
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("is the walkthrough being played"), std::string::npos) << r.out;
  EXPECT_EQ(std::filesystem::file_size(walkthrough), before);
  std::filesystem::remove_all(data);
}

// The size a PNG file says it has (its header's first chunk), or 0 x 0.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return {0, 0};
  auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  return {be(16), be(20)};
}

// Screenshots at phone and desktop sizes: the game window and a scene window take --window.
TEST(CommandLine, WindowSizeReachesTheGameAndSceneWindows) {
  UseOffscreenGl();
  const auto data = MakeTempDir("cli-window");
  const std::string dir = " --data-dir " + data.string();
  for (const std::string mode : {"", " --scene DemoRoom"}) {
    const auto shot = data / "shot.png";
    const Ran r = Sneakling("--frames 2 --window 320 200 --screenshot " + shot.string() + mode + dir);
    ASSERT_EQ(r.status, 0) << mode << "\n" << r.out;
    EXPECT_EQ(PngSize(shot), std::make_pair(320, 200)) << mode;
    std::filesystem::remove(shot);
  }
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace engine
