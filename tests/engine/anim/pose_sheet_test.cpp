// The pose sheet drawn through the offscreen GL context: every moment of a row shows its
// character.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/anim/pose_sheet.hpp"
#include "engine/desktop/sdl_platform.hpp"
#include "engine/render/render_world.hpp"
#include "engine/render/renderer.hpp"
#include "tests/support/gl_driver.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

TEST(PoseSheet, LaysOutEveryStateAndDrawsEachMoment) {
  UseOffscreenGl();
  TestEngine t{SNEAKLING_CONTENT_DIR};
  // Moving states get four moments, still poses share rows of four.
  const auto rows = PoseSheetLayout(*t);
  int posed = 0;
  for (const auto& r : rows) {
    EXPECT_LE(r.cells.size(), 4u);
    if (r.character == "prefabs/PosedFigure") posed += static_cast<int>(r.cells.size());
  }
  EXPECT_EQ(posed, 12);
  EXPECT_EQ(PoseSheetLayout(*t, "Mother/Walk").size(), 1u);

  auto& ps = t->GetService<PlatformService>();
  WindowOptions w;
  w.vsync = false;
  w.width = 800;
  w.height = 400;
  ps.Set(std::make_unique<SdlPlatform>(w));
  t->GetService<Renderer>().InitGl();
  t->GetService<RenderWorld>().set_screenSize(ps.platform().drawableSize());
  BuildPoseSheet(*t, "Mother/Walk", 2.0f);
  t.Frames(2);
  std::vector<std::uint8_t> rgba;
  int width = 0, height = 0;
  ASSERT_TRUE(ps.platform().ReadPixels(rgba, width, height));
  // The dress is red (#c8414b, lit): count it in each quarter of the picture.
  int quarters[4] = {0, 0, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      if (p[0] > 120 && p[0] > p[1] * 2 && p[0] > p[2] * 2) ++quarters[x * 4 / width];
    }
  for (int q = 0; q < 4; ++q) EXPECT_GT(quarters[q], 200) << "moment " << q << " shows no mother";
}

TEST(PoseSheet, EveryCharactersPosesFitTheirCells) {
  TestEngine t{SNEAKLING_CONTENT_DIR};
  const PoseSheet sheet = BuildPoseSheet(*t);
  ASSERT_FALSE(sheet.cells.empty());
  std::map<std::string, int> figures;
  for (const PoseSheetCell& c : sheet.cells) {
    ++figures[c.character];
    EXPECT_TRUE(c.Fits()) << c.character << " in " << c.state << ": figure x " << c.figure.min.x << ".." << c.figure.max.x
                          << " y " << c.figure.min.y << ".." << c.figure.max.y << ", cell x " << c.cell.min.x << ".."
                          << c.cell.max.x << " y " << c.cell.min.y << ".." << c.cell.max.y;
    // Not a speck either: standing, crouching or lying, every figure fills a fair part of its cell.
    const Vector3 size = c.figure.size(), cell = c.cell.size();
    EXPECT_GT(std::max(size.x / cell.x, size.y / cell.y), 0.3f) << c.character << " in " << c.state;
  }
  for (const char* who : {"prefabs/Mother", "prefabs/Father", "prefabs/Dog", "prefabs/Baby", "prefabs/OtherBaby"})
    EXPECT_GT(figures[who], 0) << who << " has no cell";
}

}  // namespace
}  // namespace engine
