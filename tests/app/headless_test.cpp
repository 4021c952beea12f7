#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

struct ProcessResult {
  int status;
  std::string output;
};

ProcessResult Execute(const std::string& args) {
  const std::string cmd = std::string(SNEAKLING_EXE) + " " + args + " 2>&1";
  ProcessResult r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

TEST(HeadlessRunner, RunsTheDemoSceneAndReportsWhatHappened) {
  const auto data = MakeTempDir("headless");
  const ProcessResult r = Execute("--headless --scene Demo --frames 90 --seed 3 --log --data-dir " + data.string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("scene Demo: 90 frames, game time 1.500 s"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("one second: switching the lamp off"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("called through a hook"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Lamp [inactive]"), std::string::npos) << r.output;
  // 1.5 s at 90 degrees per second.
  EXPECT_NE(r.output.find("rotation (0.0, 135.0, 0.0)"), std::string::npos) << r.output;
  std::filesystem::remove_all(data);
}

TEST(HeadlessRunner, BadContentExitsNonZeroWithTheLoadersMessage) {
  const auto data = MakeTempDir("headless");
  const std::string fixtures = SNEAKLING_FIXTURES_DIR;
  ProcessResult r = Execute("--headless --scene nowhere --frames 1 --content " + fixtures + " --data-dir " + data.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("nowhere.json: at /: scene file not found"), std::string::npos) << r.output;
  r = Execute("--headless --scene core_spin --frames 30 --content " + fixtures + " --data-dir " + data.string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Top  position (0.000, 0.000, 0.000)  rotation (0.0, 0.0, 30.0)"), std::string::npos) << r.output;
  // The level loads after start-up, once the game has switched its log off: its failure
  // still reaches stderr, and the run fails.
  r = Execute("--headless --scene Game --frames 30 --content " + fixtures + "/playback_broken --data-dir " + data.string());
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("Level1.json: at /objects/1/components/0/root: dangling reference"), std::string::npos)
      << r.output;
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace engine
