// Every shipped level's map is drawn: a full page with the walls, the start and the object
// on it, not a blank one.
#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <set>

#include "tests/support/test_engine.hpp"
#include "tools/levels/level_scene.hpp"
#include "tools/map/level_map.hpp"
#include "tools/solver/solver.hpp"

namespace map {
namespace {

const std::filesystem::path kContent = SNEAKLING_CONTENT_DIR;

std::uint32_t Key(Rgba c) { return (c.r << 16) | (c.g << 8) | c.b; }

TEST(LevelMap, EveryShippedLevelHasAMapWithItsParts) {
  const std::filesystem::path dir = engine::MakeTempDir("level-maps");
  for (const levels::LevelFiles& f : levels::ListLevels(kContent)) {
    const solver::LevelPicture pic = solver::Probe(kContent, f.number, solver::kProbeSeconds);
    const solver::SolveResult solve = solver::Solve(pic, kContent);
    const Canvas c = DrawLevelMap(pic, solve, "test");
    std::set<std::uint32_t> colours;
    int white = 0;
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) {
        colours.insert(Key(c.At(x, y)));
        white += Key(c.At(x, y)) == 0xffffff ? 1 : 0;
      }
    EXPECT_GT(colours.size(), 12u) << "Level" << f.number;
    EXPECT_LT(white, c.width() * c.height() / 2) << "Level" << f.number;
    // Walls, the baby's start and the object are drawn in their own colours.
    EXPECT_TRUE(colours.count(0x46464e)) << "Level" << f.number << ": no wall";
    EXPECT_TRUE(colours.count(0xeb64a0)) << "Level" << f.number << ": no start";
    EXPECT_TRUE(colours.count(0xf0aa00)) << "Level" << f.number << ": no object";
    const std::filesystem::path png = dir / "map.png";
    c.WritePng(png);
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
  }
  std::filesystem::remove_all(dir);
}

// A map that cannot be written whole says which file; nothing half-written stays.
TEST(LevelMap, APictureThatCannotBeWrittenNamesTheFile) {
  const Canvas c(64, 48, Rgba{255, 255, 255, 255});
  const std::filesystem::path dir = engine::MakeTempDir("level-map-out");
  for (const std::filesystem::path& out : {std::filesystem::path("/dev/full"), dir / "missing" / "map.png", dir}) {
    try {
      c.WritePng(out);
      ADD_FAILURE() << out << " was written";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("cannot write " + out.string()), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  std::filesystem::remove_all(dir);
}

// A cone's edges end at the first wall they meet, in a colour of their own: the red is the
// solver's "seen".
TEST(LevelMap, ConeEdgesStopAtTheFirstWallInTheirOwnColour) {
  solver::LevelPicture pic;
  pic.level = 1;
  pic.navW = pic.navH = 50;  // 10 m by 10 m
  pic.navBlocked.assign(50 * 50, 0);
  pic.obstacles.push_back({{{4, 0}, {4.2f, 0}, {4.2f, 10}, {4, 10}}, false});  // a wall across at x 4
  pic.obstacles.push_back({{{2.5f, 0}, {2.7f, 0}, {2.7f, 10}, {2.5f, 10}}, true});  // furniture does not stop it
  // At (2, 5) looking east, 60 degrees wide, 6 m long: unclipped, its edges reach x 7.2.
  pic.cones.push_back({solver::Cone{{2, 5}, 90, 6, 60}});
  const Canvas c = DrawLevelMap(pic, solver::SolveResult{}, "test");
  // The map's frame starts a metre outside the floor (level_map.cpp's View).
  auto pixel = [&](float x, float z) {
    return c.At(static_cast<int>(24 + (x + 1) * kPixelsPerMetre), static_cast<int>(64 + (11 - z) * kPixelsPerMetre));
  };
  const float slope = std::tan(glm::radians(30.0f));
  for (float side : {-1.0f, 1.0f}) {
    SCOPED_TRACE(side < 0 ? "the edge towards -z" : "the edge towards +z");
    const Rgba before = pixel(3.5f, 5 + side * 1.5f * slope), past = pixel(6, 5 + side * 4 * slope);
    EXPECT_NE(Key(before), Key(pixel(3.5f, 9.5f))) << "no edge drawn before the wall";
    EXPECT_LT(before.r, 200) << "drawn in the red of \"seen\"";
    EXPECT_EQ(Key(past), Key(pixel(6, 9.5f))) << "the edge runs on through the wall";
  }
}

}  // namespace
}  // namespace map
