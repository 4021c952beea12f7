// The screen beyond the 9:16 frame shows the house around the room, not the clear colour:
// on tall phones, tablets and landscape windows, on a light floor (kitchen tiles) and a
// dark one (the porch at night), while the opening shows the room and once play follows.
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "tests/support/game_window.hpp"

namespace engine {
namespace {

// The share of the frame's pixels that are the camera's clear colour (within a step or
// two of rounding), and the lowest row holding one, for the message.
struct Cleared {
  double share = 0;
  int lowestRow = -1;
};

Cleared ClearColoured(const GameWindow& w) {
  const Camera* cam = Camera::main();
  if (!cam) return {1.0, 0};
  const Color bg = cam->backgroundColor;
  const int want[3] = {static_cast<int>(std::lround(bg.r * 255)), static_cast<int>(std::lround(bg.g * 255)),
                       static_cast<int>(std::lround(bg.b * 255))};
  const std::vector<std::uint8_t>& px = w.pixels();
  long count = 0;
  Cleared out;
  for (int y = 0; y < w.height(); ++y)
    for (int x = 0; x < w.width(); ++x) {
      const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w.width() + x) * 4];
      if (std::abs(p[0] - want[0]) <= 2 && std::abs(p[1] - want[1]) <= 2 && std::abs(p[2] - want[2]) <= 2) {
        ++count;
        if (out.lowestRow < 0) out.lowestRow = y;
      }
    }
  out.share = static_cast<double>(count) / (static_cast<double>(w.width()) * w.height());
  return out;
}

TEST(Surroundings, EveryScreenShapeShowsTheHouseAroundTheRoomAtTheStartAndInPlay) {
  struct Case {
    int level;
    const char* floor;
    int width, height;
    const char* shape;
  };
  const Case cases[] = {
      {6, "kitchen tiles", 412, 915, "9:21 phone"},   {6, "kitchen tiles", 480, 640, "3:4 tablet"},
      {6, "kitchen tiles", 960, 540, "landscape"},    {36, "porch at night", 412, 915, "9:21 phone"},
      {36, "porch at night", 480, 640, "3:4 tablet"}, {36, "porch at night", 960, 540, "landscape"},
  };
  // A stray pixel of that colour in a texture may pass; an empty band may not.
  constexpr double kMostCleared = 0.002;
  for (const Case& c : cases) {
    const std::string what = fmt::format("Level{} ({}) on a {} {}x{}", c.level, c.floor, c.shape, c.width, c.height);
    // Frames nobody looks at are not drawn; Redraw draws the two that are measured.
    GameWindow w(c.level, false, c.width, c.height);
    w.engine().GetService<Renderer>().set_drawing(false);
    w.test().Seconds(0.6);
    w.Redraw();
    const Cleared start = ClearColoured(w);
    EXPECT_LT(start.share, kMostCleared) << what << " at the start: " << fmt::format("{:.1f}%", 100 * start.share)
                                         << " of the screen is the clear colour (lowest row " << start.lowestRow
                                         << " from the bottom); expected the scene everywhere";
    // The first touch ends the opening; the game camera then follows the baby.
    const Vector2 at(static_cast<float>(c.width) / 2, static_cast<float>(c.height) / 3);
    w.Down(at);
    w.Frames(2);
    w.Up(at);
    w.test().Seconds(1.0);
    w.Redraw();
    const Cleared play = ClearColoured(w);
    EXPECT_LT(play.share, kMostCleared) << what << " in play: " << fmt::format("{:.1f}%", 100 * play.share)
                                        << " of the screen is the clear colour (lowest row " << play.lowestRow
                                        << " from the bottom); expected the scene everywhere";
  }
}

}  // namespace
}  // namespace engine
