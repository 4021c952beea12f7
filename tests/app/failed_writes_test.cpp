// Every file a mode writes is written whole or not at all, and a write that fails exits
// non-zero naming the file: onto a full device, under a regular file (where a folder should
// be; root writes through permissions), onto a folder, and with the file size limited.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/bad_entries.hpp"
#include "tests/support/gl_driver.hpp"
#include "tests/support/run_sneakling.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FailedWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempDir("failed-writes");
    std::ofstream(dir / "plain") << "a file where a folder should be";
    fs::create_directories(dir / "folder");
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(FailedWrites, EveryWriterSaysWhichFileAndExitsNonZero) {
  UseOffscreenGl();  // the screenshot and pose-sheet writers open a window
  const std::string content = std::string(" --content ") + SNEAKLING_CONTENT_DIR;
  const std::string data = " --data-dir " + (dir / "data").string();
  const std::string under = (dir / "plain" / "out").string();
  const std::string folder = (dir / "folder").string();
  struct Case {
    std::string args;
    std::string file;
  };
  const Case cases[] = {
      {"--solve 1 --out /dev/full" + content, "/dev/full"},
      {"--solve 1 --out " + under + content, under},
      // Refused before the map's minutes of measuring.
      {"--map 1 --out " + under + content, under},
      {"--map 1 --out " + folder + content, folder},
      {"--walkthrough auto --level 1 --headless --record /dev/full" + content, "/dev/full"},
      {"--walkthrough auto --level 1 --headless --record " + under + content, under},
      {"--frames 2 --screenshot /dev/full" + data, "/dev/full"},
      {"--frames 2 --screenshot " + folder + data, folder},
      {"--pose-sheet /dev/full", "/dev/full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Ran r = RunSneakling(c.args, true);
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("cannot write " + c.file), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("wrote " + c.file), std::string::npos) << r.out;
  }
  EXPECT_TRUE(fs::is_directory(folder));
}

// A scene the builder must replace stays as it was when the new one cannot be written whole.
TEST_F(FailedWrites, BuildLevelsLeavesTheOldSceneWhenTheDiskIsFullOrTheFolderIsAFile) {
  const fs::path content = dir / "content";
  fs::copy(SNEAKLING_CONTENT_DIR, content, fs::copy_options::recursive);
  const fs::path scene = content / "scenes" / "Level1.json";
  nlohmann::json doc = nlohmann::json::parse(std::ifstream(scene));
  doc["objects"][0]["name"] = "Edited By Hand";
  std::ofstream(scene) << doc.dump(1);
  const std::string before = ReadText(scene);

  // 4 blocks of 512 bytes: far below the built scene's size.
  Ran r = RunSneakling("--build-levels --content " + content.string(), true, 4);
  EXPECT_NE(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("cannot write " + scene.string()), std::string::npos) << r.out;
  EXPECT_EQ(ReadText(scene), before);
  for (const auto& entry : fs::directory_iterator(content / "scenes"))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path() << " was left behind";

  fs::remove_all(content / "assets" / "levels");
  std::ofstream(content / "assets" / "levels") << "in the way";
  r = RunSneakling("--build-levels --content " + content.string(), true);
  EXPECT_NE(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("cannot write " + (content / "assets" / "levels").string()), std::string::npos) << r.out;
}

}  // namespace
}  // namespace engine
