// The settings as a player meets them on the start screen: a gear opens a small panel with
// the sound and vibration switches; taps on it never start the attempt, and a tap on the
// play field afterwards does.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefs.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/flow/game_manager.hpp"
#include "tests/support/game_window.hpp"

namespace engine {
namespace {

class SettingsPanel : public ::testing::Test {
 protected:
  // A tap in the middle of the named object's rect.
  void Tap(const std::string& name) {
    GameObject* go = w_.Find(name);
    ASSERT_NE(go, nullptr) << name;
    UiRect r;
    ASSERT_TRUE(w_.engine().GetService<UiSystem>().RectOf(*go, r)) << name;
    TapAt(r.center());
  }
  void TapAt(Vector2 p) {
    w_.Down(p);
    w_.Frames(1);
    w_.Up(p);
    w_.Frames(2);
  }
  bool Started() { return w_.engine().assets().Load<NookGame::GameManager>("assets/GameManager")->IsGameStarted(); }

  GameWindow w_{1};
};

TEST_F(SettingsPanel, OpensFromTheGearAndItsTapsNeverStartTheAttempt) {
  EXPECT_EQ(w_.Find("Settings Panel"), nullptr) << "closed at first";
  ASSERT_NE(w_.Find("Gear"), nullptr) << "the gear is on the start screen";
  Tap("Gear");
  ASSERT_NE(w_.Find("Settings Panel"), nullptr);
  w_.Capture("settings_panel");
  // The panel's box is drawn in the middle of the screen, over a dimmed game.
  const Color box = w_.At(w_.width() / 2 - 170, w_.height() / 2);  // beside the switches
  EXPECT_NEAR(box.r, 0.13f, 0.05f);
  EXPECT_NEAR(box.b, 0.2f, 0.05f);
  const int before = w_.engine().prefs().GetInt("sound-enabled", 0);
  Tap("Sound Toggle");
  EXPECT_NE(w_.engine().prefs().GetInt("sound-enabled", 0), before) << "the switch flipped";
  Tap("Sound Toggle");
  EXPECT_EQ(w_.engine().prefs().GetInt("sound-enabled", 0), before);
  EXPECT_FALSE(Started()) << "taps on the settings are the settings'";
  Tap("Done");
  EXPECT_EQ(w_.Find("Settings Panel"), nullptr);
  EXPECT_FALSE(Started());
  // Outside the panel, the gear opens it again; a tap beside the box closes it.
  Tap("Gear");
  TapAt({20, 20});
  EXPECT_EQ(w_.Find("Settings Panel"), nullptr);
  EXPECT_FALSE(Started());
  TapAt({270, 150});
  EXPECT_TRUE(Started()) << "a tap on the play field starts the attempt";
  EXPECT_EQ(w_.Find("Gear"), nullptr) << "the gear goes with the start screen";
}

}  // namespace
}  // namespace engine
