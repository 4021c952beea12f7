// Loading a level: until its first frame is drawn a curtain in the room's colour covers the
// screen, so "Touch to start" never shows over black; it lifts within half a second.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "tests/support/game_window.hpp"

namespace engine {
namespace {

TEST(LevelCurtain, CoversTheLoadAndLiftsOnceTheLevelIsDrawn) {
  GameWindow w(2, false);
  w.Capture("level_curtain_down");
  ASSERT_NE(w.Find("Curtain"), nullptr);
  // Where "Touch to start" is written, the frame shows the curtain, not white text or black.
  int curtain = 0, n = 0;
  for (int y = 180; y < 260; y += 3)
    for (int x = 100; x < 440; x += 3, ++n) {
      const Color c = w.At(x, y);
      curtain += std::abs(c.r - 0x20 / 255.0f) < 0.03f && std::abs(c.b - 0x2c / 255.0f) < 0.03f;
    }
  EXPECT_GT(curtain, n * 9 / 10);
  w.test().Seconds(0.5);
  w.Capture("level_curtain_up");
  EXPECT_EQ(w.Find("Curtain"), nullptr) << "lifted and switched off";
  EXPECT_GT(w.At(270, 480).r, 0.3f) << "the room shows";
}

}  // namespace
}  // namespace engine
