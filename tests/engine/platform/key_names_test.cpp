// The browser backend's portable parts: DOM key names to the keycodes the input layer
// reads, and haptic patterns to navigator.vibrate lists.
#include <gtest/gtest.h>

#include "engine/input/input_events.hpp"
#include "engine/platform/web/vibrate_haptics.hpp"
#include "engine/platform/web/web_platform.hpp"

namespace engine {
namespace {

TEST(WebKeys, DomKeyNamesBecomeTheDesktopKeycodes) {
  const struct {
    const char* key;
    int code;
  } cases[] = {
      {"ArrowUp", keys::kUp}, {"ArrowDown", keys::kDown}, {"ArrowLeft", keys::kLeft}, {"ArrowRight", keys::kRight},
      {"w", keys::kW},        {"W", keys::kW},            {"a", keys::kA},            {"D", keys::kD},
      {" ", ' '},             {"Escape", 27},             {"Shift", 0},               {"", 0},
      {"F11", 0},             {"\xc3\xa9", 0},  // a non-ASCII letter
  };
  for (const auto& c : cases) EXPECT_EQ(KeycodeOfDomKey(c.key), c.code) << '"' << c.key << '"';
}

TEST(WebVibration, PatternsBecomeOnOffListsInMilliseconds) {
  const struct {
    const char* name;
    HapticPattern pattern;
    std::vector<int> list;
  } cases[] = {
      {"one tap", {{{0.010f, 0.35f}}}, {10}},
      {"buzz, pause, buzz", {{{0.040f, 0.6f}, {0.060f, 0}, {0.050f, 1.0f}}}, {40, 60, 50}},
      {"steps of one kind are joined", {{{0.020f, 0.3f}, {0.030f, 0.9f}, {0.010f, 0}, {0.005f, 0}, {0.040f, 1}}},
       {50, 15, 40}},
      {"leading and trailing pauses are dropped", {{{0.030f, 0}, {0.020f, 1}, {0.050f, 0}}}, {20}},
      {"nothing", {{}}, {}},
      {"only pauses", {{{0.1f, 0}}}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(VibrationOf(c.pattern), c.list) << c.name;
  // The game's success feedback, which the browser test expects on a zone unlock.
  EXPECT_EQ(VibrationOf(PatternOf(HapticKind::Success)), (std::vector<int>{40, 60, 50}));
}

}  // namespace
}  // namespace engine
