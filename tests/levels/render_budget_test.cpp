// What each shipped level asks of a phone's GPU in its first frame, in a 9:21 window: a weak
// GPU's driver spends its time per draw call, so the count has a ceiling.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/renderer.hpp"
#include "tests/support/game_window.hpp"

namespace engine {
namespace {

constexpr int kMaxDrawCalls = 150;

// Every shipped level has its walkthrough: the levels added later are held to it too.
bool Shipped(int level) {
  return std::filesystem::exists(std::filesystem::path(SNEAKLING_CONTENT_DIR) / "walkthroughs" /
                                 fmt::format("Level{}.json", level));
}

TEST(RenderBudget, EveryLevelsStartFrameAtNineByTwentyOneDrawsAtMost150Calls) {
  ASSERT_TRUE(Shipped(1));
  for (int level = 1; Shipped(level); ++level) {
    // What is drawn depends on the view's shape, not its pixels: a small 9:21 window is cheap.
    GameWindow w(level, false, 90, 210);
    w.Frames(1);
    const RenderStats& s = w.engine().GetService<Renderer>().stats();
    EXPECT_GT(s.drawCalls, 0) << "Level" << level << ": nothing drawn";
    EXPECT_LE(s.drawCalls, kMaxDrawCalls) << "Level" << level << ": " << s.drawCalls << " draw calls ("
                                          << s.triangles << " triangles) in the start frame, expected at most "
                                          << kMaxDrawCalls;
  }
}

}  // namespace
}  // namespace engine
