// What each shipped level asks of a phone's GPU in its first frame, in a 9:21 window: a weak
// GPU's driver spends its time per draw call, so the count has a ceiling.
#include <gtest/gtest.h>

#include "engine/render/renderer.hpp"
#include "tests/support/game_window.hpp"

namespace engine {
namespace {

constexpr int kLevels = 20;
constexpr int kMaxDrawCalls = 150;

TEST(RenderBudget, EveryLevelsStartFrameAtNineByTwentyOneDrawsAtMost150Calls) {
  for (int level = 1; level <= kLevels; ++level) {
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
