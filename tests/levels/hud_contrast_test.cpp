// Every HUD text and the joystick read on every level's floor: measured on rendered frames
// at the start of each level and a second into play, as the contrast between a graphic's
// own pixels and the pixels right around them. SNEAKLING_LAST_LEVEL=N measures through
// level N; each level prints its lowest figures.
//
// A graphic's own pixels are found by drawing the same frame twice with its colour set to
// pure red and then pure green: where the two pictures differ by (nearly) the full amount,
// the graphic covers the pixel; where they do not differ at all, it does not. The colours
// measured are those of the frame as shipped.
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/platform/events.hpp"
#include "engine/render/render_world.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/joystick_view.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/support/game_window.hpp"

namespace engine {
namespace {

// WCAG's figures: 4.5:1 for text, 3:1 for the parts of a control.
constexpr double kTextContrast = 4.5, kControlContrast = 3.0;
// How far around a graphic's pixels its surround is taken, in pixels of the 540 x 960 test
// window: what the eye sets a stroke against.
constexpr int kRing = 2;

double Luminance(const std::uint8_t* p) {
  auto lin = [](std::uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Measured {
  std::string what;
  double floor = kTextContrast;  // what it must reach
  double contrast = 0;           // what 90% of the surround reaches at least
  int pixels = 0;                // the graphic's own pixels found
};

// One graphic to measure: the colour field that tints it and the screen box it draws in.
struct Target {
  Measured result;
  Color* colour = nullptr;
  UiRect box;
};

// The contrast of each graphic in the current frame. All are tinted red and then green at
// once (the HUD's graphics lie apart), each measured inside its own box.
void Measure(GameWindow& w, std::vector<Target>& targets) {
  auto paint = [&](float r, float g) {
    for (Target& t : targets) *t.colour = Color(r, g, 0, t.colour->a);
  };
  std::vector<Color> shipped;
  for (Target& t : targets) shipped.push_back(*t.colour);
  paint(1, 0);
  w.Redraw();
  const std::vector<std::uint8_t> redFrame = w.pixels();
  paint(0, 1);
  w.Redraw();
  const std::vector<std::uint8_t> greenFrame = w.pixels();
  for (std::size_t k = 0; k < targets.size(); ++k) *targets[k].colour = shipped[k];
  w.Redraw();
  const std::vector<std::uint8_t>& frame = w.pixels();
  const int width = w.width(), height = w.height();
  for (Target& t : targets) {
    const int x0 = std::max(0, static_cast<int>(t.box.min.x)), y0 = std::max(0, static_cast<int>(t.box.min.y));
    const int x1 = std::min(width, static_cast<int>(t.box.max.x) + 1), y1 = std::min(height, static_cast<int>(t.box.max.y) + 1);
    if (x1 <= x0 || y1 <= y0) continue;
    const int bw = x1 - x0;
    std::vector<float> cover(static_cast<std::size_t>(bw) * (y1 - y0));
    float most = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        float& c = cover[static_cast<std::size_t>(y - y0) * bw + (x - x0)];
        c = (static_cast<float>(redFrame[i]) - static_cast<float>(greenFrame[i])) / 255.0f;
        most = std::max(most, c);
      }
    if (most <= 0.05f) continue;
    auto covered = [&](int x, int y) {
      return x >= x0 && y >= y0 && x < x1 && y < y1 && cover[static_cast<std::size_t>(y - y0) * bw + (x - x0)] >= 0.9f * most;
    };
    std::vector<double> own, around;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const float c = cover[static_cast<std::size_t>(y - y0) * bw + (x - x0)];
        const std::uint8_t* p = &frame[(static_cast<std::size_t>(y) * width + x) * 4];
        if (c >= 0.9f * most) {
          own.push_back(Luminance(p));
          continue;
        }
        if (c > 0.02f * most) continue;  // an anti-aliased edge belongs to neither
        bool near = false;
        for (int dy = -kRing; dy <= kRing && !near; ++dy)
          for (int dx = -kRing; dx <= kRing && !near; ++dx) near = covered(x + dx, y + dy);
        if (near) around.push_back(Luminance(p));
      }
    t.result.pixels = static_cast<int>(own.size());
    if (own.empty() || around.empty()) continue;
    std::nth_element(own.begin(), own.begin() + own.size() / 2, own.end());
    const double fill = own[own.size() / 2];
    for (double& l : around) l = Contrast(fill, l);
    std::nth_element(around.begin(), around.begin() + around.size() / 10, around.end());
    t.result.contrast = around[around.size() / 10];
  }
}

// Every visible HUD text and the joystick, measured in the current frame.
std::vector<Measured> MeasureHud(GameWindow& w, double& worstText, double& worstStick) {
  std::vector<Target> targets;
  auto& ui = w.engine().GetService<UiSystem>();
  const Vector2 screen = w.engine().GetService<RenderWorld>().screenSize();
  ui.Layout(screen, [&](GameObject& go, const UiRect& r, float scale) {
    for (TextMesh* t : go.GetComponents<TextMesh>()) {
      if (!t->enabled() || t->text.empty() || t->color.a <= 0.5f) continue;
      const float size = t->fontSize * scale, margin = t->outlineWidth * size + kRing + 2;
      const UiRect ink = Font::Default().InkRect(t->text, size, r, static_cast<TextAnchor>(t->alignment));
      const UiRect box{ink.min - Vector2(margin), ink.max + Vector2(margin)};
      if (box.max.x > 0 && box.max.y > 0 && box.min.x < screen.x && box.min.y < screen.y)
        targets.push_back({{"\"" + t->text + "\""}, &t->color, box});
    }
    for (JoystickView* j : go.GetComponents<JoystickView>()) {
      if (!j->enabled() || !j->visible) continue;
      const float reach = (j->radius + j->handleRadius + j->outlineWidth) * scale + kRing + 2;
      targets.push_back({{"joystick", kControlContrast}, &j->color, {j->center - Vector2(reach), j->center + Vector2(reach)}});
    }
  });
  Measure(w, targets);
  std::vector<Measured> out;
  for (const Target& t : targets) {
    out.push_back(t.result);
    double& worst = t.result.floor == kControlContrast ? worstStick : worstText;
    worst = std::min(worst, t.result.contrast);
  }
  return out;
}

void Expect(const std::vector<Measured>& found, int level, const char* when) {
  for (const Measured& m : found) {
    const double floor = m.floor;
    EXPECT_GT(m.pixels, 20) << "Level" << level << " " << when << ": " << m.what << " drew no pixels of its own";
    EXPECT_GE(m.contrast, floor) << "Level" << level << " " << when << ": " << m.what << " stands at "
                                 << fmt::format("{:.2f}", m.contrast) << ":1 against its surround, expected "
                                 << floor << ":1";
  }
}

TEST(HudContrast, EveryTextAndTheJoystickReadOnEveryLevelAtTheStartAndInPlay) {
  for (int level = 1, last = LastLevelMeasured(); level <= last; ++level) {
    // Settled undrawn: frames nobody looks at are not drawn; Redraw draws the ones measured.
    GameWindow w(level, false);
    w.engine().GetService<Renderer>().set_drawing(false);
    w.test().Seconds(0.6);
    double worst = 1e9, worstStick = 1e9;
    const std::vector<Measured> start = MeasureHud(w, worst, worstStick);
    const double worstAtStart = worst;
    EXPECT_FALSE(start.empty()) << "Level" << level << ": no HUD text found at the start";
    Expect(start, level, "at the start");
    // A finger down, dragged up a little and held: the attempt starts and the stick shows.
    const Vector2 at(270, 260);
    w.Down(at);
    w.Frames(2);
    w.engine().GetService<PlatformEvents>().Push(FingerEvent{0, at + Vector2(0, 60), FingerEvent::Phase::Move});
    w.Frames(45);
    const std::vector<Measured> play = MeasureHud(w, worst, worstStick);
    EXPECT_TRUE(std::any_of(play.begin(), play.end(), [](const Measured& m) { return m.what == "joystick"; }))
        << "Level" << level << ": the joystick is not shown under a held finger";
    Expect(play, level, "in play");
    double worstInPlay = 1e9;
    for (const Measured& m : play)
      if (m.floor == kTextContrast) worstInPlay = std::min(worstInPlay, m.contrast);
    std::printf("Level%d: lowest text contrast %.2f:1 at the start, %.2f:1 in play, joystick %.2f:1\n", level,
                worstAtStart, worstInPlay, worstStick);
  }
}

}  // namespace
}  // namespace engine
