// The top of the HUD at every screen shape: the level label, the coin icon, the coin count
// and the gear, each where a thumb and an eye find it, inside the safe area and clear of
// one another for the longest label and balance the game shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/render_world.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/support/game_window.hpp"

namespace engine {
namespace {

struct Shape {
  const char* name;
  Vector2 screen;        // drawable pixels
  ScreenInsets insets;   // notch, rounded corners, home bar
};

const Shape kShapes[] = {
    {"9:16 phone", {1080, 1920}, {}},
    {"9:16 small phone", {540, 960}, {}},
    {"9:19.5 phone with a notch", {1170, 2532}, {0, 0, 141, 102}},
    {"9:21 phone", {1080, 2520}, {0, 0, 110, 66}},
    {"3:4 tablet", {1536, 2048}, {0, 0, 48, 40}},
    {"landscape desktop window", {1920, 1080}, {}},
    {"landscape phone", {2520, 1080}, {132, 132, 0, 63}},
};

// The comparisons are strict, so rectangles that only share an edge do not overlap: with x spans
// 0..10 and 10..20 the test 10 < 10 fails.
bool Overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Each side has half a pixel of slack for rounding in the layout: against an outer edge at 141 an
// inner edge at 140.6 passes and one at 140.4 does not.
bool Inside(const UiRect& inner, const UiRect& outer) {
  return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f && inner.max.x <= outer.max.x + 0.5f &&
         inner.max.y <= outer.max.y + 0.5f;
}

std::string Show(const UiRect& r) { return "[" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + " .. " +
                                           std::to_string(r.max.x) + ", " + std::to_string(r.max.y) + "]"; }

TEST(HudLayout, LabelCoinsAndGearStayApartAndInsideTheSafeAreaAtEveryShape) {
  GameWindow w(1);
  GameObject* label = w.Find("Level Text");
  GameObject* coin = w.Find("Coin");
  GameObject* count = w.Find("Count");
  GameObject* gear = w.Find("Gear");
  ASSERT_TRUE(label && coin && count && gear);
  TextMesh* labelText = label->GetComponent<TextMesh>();
  TextMesh* countText = count->GetComponent<TextMesh>();
  ASSERT_TRUE(labelText && countText);
  // The widest the game shows: level numbers up to 9999, balances up to 999,999.
  const std::vector<std::pair<std::string, std::string>> texts = {{"Level 1", "0"}, {"Level 9999", "999999"},
                                                                  {"Level 88", "88888"}};
  auto& world = w.engine().GetService<RenderWorld>();
  auto& ui = w.engine().GetService<UiSystem>();
  // Kept so that the last line can put the window's own insets back after the shapes have replaced
  // them.
  const ScreenInsets shipped = world.safeInsets();
  for (const Shape& shape : kShapes)
    for (const auto& [level, balance] : texts) {
      labelText->text = level;
      countText->text = balance;
      // Layout is handed only the screen size, so the insets must be in the world before it runs.
      world.set_safeInsets(shape.insets);
      std::vector<std::pair<const char*, UiRect>> parts;
      ui.Layout(shape.screen, [&](GameObject& go, const UiRect& r, float scale) {
        // Texts are measured by their drawn glyphs, because a text's rect can be wider or narrower
        // than what is written in it. The font size takes the layout's scale so that the ink comes
        // out in the same units as the rect.
        auto ink = [&](const TextMesh& t) {
          return Font::Default().InkRect(t.text, t.fontSize * scale, r, static_cast<TextAnchor>(t.alignment));
        };
        // The visitor picks the four parts by address, so objects with equal names cannot be mixed
        // up.
        if (&go == label) parts.emplace_back("level label", ink(*labelText));
        if (&go == count) parts.emplace_back("coin count", ink(*countText));
        if (&go == coin) parts.emplace_back("coin icon", r);
        if (&go == gear) parts.emplace_back("gear", r);
      });
      // A part the layout did not visit would drop out of the checks below unnoticed; the count of
      // four stops that.
      ASSERT_EQ(parts.size(), 4u) << shape.name;
      const UiRect safe = SafeArea(shape.screen, shape.insets);
      for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(Inside(parts[i].second, safe)) << shape.name << ", " << level << ", " << balance << ": the "
                                                   << parts[i].first << " " << Show(parts[i].second)
                                                   << " leaves the safe area " << Show(safe);
        // Starting at i + 1 tests each pair once and never a part against itself: four parts give
        // six pairs, for each of the 7 shapes with each of the 3 texts.
        for (std::size_t j = i + 1; j < parts.size(); ++j)
          EXPECT_FALSE(Overlap(parts[i].second, parts[j].second))
              << shape.name << ", " << level << ", " << balance << ": the " << parts[i].first << " "
              << Show(parts[i].second) << " runs into the " << parts[j].first << " " << Show(parts[j].second);
      }
    }
  world.set_safeInsets(shipped);
}

}  // namespace
}  // namespace engine
