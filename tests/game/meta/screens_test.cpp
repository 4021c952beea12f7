/*
 * Runs the success panel and the in-game panel without their real scene: small builders create the
 * objects, wire them into the panel and put a chosen display number in the store. SuccessScreen
 * enables its panel at once, while InGame leaves that to the test. The tests then let engine time
 * pass or raise events, and read the state of the wired objects. A TestEngine has to exist before
 * a builder runs, because the builders reach the store and create objects through the engine.
 */
#include <gtest/gtest.h>

#include "engine/input/haptics.hpp"
#include "engine/ui/image.hpp"
#include "game/flow/game_configs.hpp"
#include "game/flow/level_system.hpp"
#include "game/meta/in_game_panel.hpp"
#include "game/meta/success_panel.hpp"
#include "game/services/haptic_controller.hpp"
#include "tests/game/flow/flow_test_support.hpp"
#include "game/meta/zone_icons.hpp"
#include "tests/support/test_engine.hpp"

namespace GameAssets::Scripts::UI {
namespace {

using NookGame::GameLevel;
using NookGame::GameLevelSystem;

// One chapter of one level; the display number v comes from the store, as after a restart.
struct Levels {
  explicit Levels(int v, bool chain = false) {
    level.isChainReaction = chain;
    // Stored before OnEnable, so the number is already there when the system is enabled.
    engine::Engine::Get().prefs().SetInt(GameLevelSystem::virtualLevel, v);
    system.levels = {{{&level}}};
    system.OnEnable();
  }
  // The system holds a pointer to this member. Declared first, it is destroyed after the system; a
  // copied Levels would still point at the original's level.
  GameLevel level;
  GameLevelSystem system;
};

// Switching the object off straight after creation means components added to it later are not
// enabled until the object is switched on, which leaves time to wire their fields.
engine::GameObject* Off(const std::string& name) {
  auto* go = engine::GameObject::Create(name);
  go->SetActive(false);
  return go;
}

// The success screen built as the persistent scene wires it, every part switched off.
struct SuccessScreen {
  explicit SuccessScreen(int v, bool vibration = true, bool chain = false) : levels(v, chain) {
    auto* hapticObject = engine::GameObject::Create("haptics");
    haptics = hapticObject->AddComponent<HapticController>();
    if (!vibration) haptics->DisableHaptic();
    // Cleared after the controller is set up, so Successes() counts only what comes later.
    engine::Haptics::Get().backendAs<engine::RecordingHaptics>()->Clear();
    // With one second of fill the whole sequence takes about 2.5 seconds: 1 until the block shows,
    // 0.5 of waiting, then 1 for the bar.
    configs.zoneProgressDuration = 1;
    fill = engine::GameObject::Create("fill")->AddComponent<engine::Image>();
    fill->imageType = engine::ImageType::Filled;
    // No step of the bar starts at one half (the starts are 0, 20, 40, 60 and 80 percent), so
    // finding 0.5 later proves the panel left the bar alone.
    fill->fillAmount = 0.5f;
    percent = engine::GameObject::Create("percent")->AddComponent<engine::TextMesh>();
    icon = engine::GameObject::Create("icon")->AddComponent<engine::Image>();
    auto* go = Off("success");
    panel = go->AddComponent<SuccessPanel>();
    panel->gameLevelSystem = &levels.system;
    panel->gameConfigs = &configs;
    panel->fillImage.reset(fill);
    panel->percentageText.reset(percent);
    panel->zoneIcon.reset(icon);
    panel->zoneContainer.reset(container = Off("container"));
    panel->continueButton.reset(button = Off("continue"));
    panel->buttonContainer.reset(buttons = Off("buttons"));
    panel->zoneUnlocked.reset(unlocked = Off("unlocked"));
    panel->questionIcon.reset(question = Off("question"));
    panel->UIConfetti.reset(confetti = Off("confetti"));
    panel->titleText.reset(title = engine::GameObject::Create("title")->AddComponent<engine::TextMesh>());
    panel->zoneUnlockedText.reset(unlocked->AddComponent<engine::TextMesh>());
    panel->zoneIcons = {"generated/tiles/0", "generated/tiles/1", "generated/tiles/2", "generated/tiles/3"};
    panel->zoneShadowIcons = {"generated/carpet/0", "generated/carpet/1", "generated/carpet/2", "generated/carpet/3"};
    // Must come last: enabling starts the panel's work, which needs every field above to be wired.
    go->SetActive(true);
  }
  int Successes() const {
    return engine::Haptics::Get().backendAs<engine::RecordingHaptics>()->CountOf(engine::HapticKind::Success);
  }

  Levels levels;
  GameConfigs configs;
  HapticController* haptics = nullptr;
  SuccessPanel* panel = nullptr;
  engine::Image* fill = nullptr;
  engine::Image* icon = nullptr;
  engine::TextMesh* percent = nullptr;
  engine::TextMesh* title = nullptr;
  engine::GameObject *container, *button, *buttons, *unlocked, *question, *confetti;
};

// What one display number should show. A zone is five levels of 20 percent each, so the bar runs
// from v % 5 * 20 to 20 more, and v / 5 picks the icon: v 12 gives 40 to 60 percent and carpet/2.
// When the bar reaches 100, the silhouette gives way to the tile with the same number.
struct TimelineCase {
  int v;
  bool vibration;
  int startPercent, endPercent;
  const char* silhouette;
  const char* unlockedIcon;  // null: no unlock
};

class SuccessTimeline : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(SuccessTimeline, BarIconsUnlockConfettiHapticAndButtonInOrder) {
  const TimelineCase c = GetParam();
  engine::TestEngine t;
  SuccessScreen s(c.v, c.vibration);
  const float start = static_cast<float>(c.startPercent) / 100.0f;
  const float end = static_cast<float>(c.endPercent) / 100.0f;

  // At enabling: the start of the bar and the silhouette with its question mark, block hidden.
  EXPECT_FLOAT_EQ(s.fill->fillAmount, start);
  EXPECT_EQ(s.percent->text, fmt::format("%{}", c.startPercent));
  EXPECT_EQ(s.icon->sprite, c.silhouette);
  EXPECT_TRUE(s.question->activeSelf());
  EXPECT_FALSE(s.container->activeSelf());

  t.Seconds(0.98);
  EXPECT_FALSE(s.container->activeSelf()) << "the block shows after one second";
  t.Seconds(0.05);
  EXPECT_TRUE(s.container->activeSelf());
  t.Seconds(0.45);
  EXPECT_FLOAT_EQ(s.fill->fillAmount, start) << "the bar waits half a second more";

  // The fill: every percentage seen lies between the ends and never goes back.
  int last = c.startPercent;
  bool buttonsDuringFill = false;
  for (int frame = 0; frame < 57; ++frame) {
    t.Frames(1);
    // The text is a percent sign and a number, so "%40" without its first character reads as 40.
    // stoi throws if no number follows.
    const int shown = std::stoi(s.percent->text.substr(1));
    EXPECT_GE(shown, last);
    EXPECT_LE(shown, c.endPercent);
    last = shown;
    // The last two of the 57 frames are not judged, so a button that comes on just as the bar ends
    // does not count as early.
    if (frame < 55 && s.button->activeSelf()) buttonsDuringFill = true;
  }
  EXPECT_FALSE(buttonsDuringFill) << "the continue button waits for the bar";
  t.Seconds(0.1);
  EXPECT_EQ(s.percent->text, fmt::format("%{}", c.endPercent)) << "the last update shows the end exactly";
  EXPECT_FLOAT_EQ(s.fill->fillAmount, end);
  EXPECT_TRUE(s.button->activeSelf());
  EXPECT_TRUE(s.buttons->activeSelf());

  if (c.unlockedIcon) {
    EXPECT_TRUE(s.unlocked->activeSelf());
    EXPECT_EQ(s.icon->sprite, c.unlockedIcon);
    EXPECT_FALSE(s.question->activeSelf());
    EXPECT_TRUE(s.confetti->activeSelf());
    // With vibration off the unlock looks the same and only the haptic is missing.
    EXPECT_EQ(s.Successes(), c.vibration ? 1 : 0);
  } else {
    EXPECT_FALSE(s.unlocked->activeSelf());
    EXPECT_EQ(s.icon->sprite, c.silhouette);
    EXPECT_TRUE(s.question->activeSelf());
    EXPECT_FALSE(s.confetti->activeSelf());
    EXPECT_EQ(s.Successes(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, SuccessTimeline,
                         ::testing::Values(TimelineCase{0, true, 0, 20, "generated/carpet/0", nullptr},
                                           TimelineCase{2, true, 40, 60, "generated/carpet/0", nullptr},
                                           TimelineCase{4, true, 80, 100, "generated/carpet/0", "generated/tiles/0"},
                                           TimelineCase{4, false, 80, 100, "generated/carpet/0", "generated/tiles/0"},
                                           TimelineCase{12, true, 40, 60, "generated/carpet/2", nullptr},
                                           TimelineCase{19, true, 80, 100, "generated/carpet/3", "generated/tiles/3"}),
                         [](const ::testing::TestParamInfo<TimelineCase>& param) {
                           // Test names must be unique and v 4 occurs twice, so the silent case
                           // gets a suffix: Virtual4 and Virtual4VibrationOff.
                           return fmt::format("Virtual{}{}", param.param.v, param.param.vibration ? "" : "VibrationOff");
                         });

TEST(SuccessPanel, PastTheLastZoneTheButtonsShowAtOnceWithNoProgress) {
  // At five levels a zone this is the first display number that belongs to no zone; seven more
  // lands in the middle of a later group of five, so the rule is not tested at the boundary alone.
  const int past = GameAssets::Scripts::UI::kZoneCount * 5;
  for (int v : {past, past + 7}) {
    engine::TestEngine t;
    SuccessScreen s(v);
    EXPECT_TRUE(s.button->activeSelf());
    EXPECT_TRUE(s.buttons->activeSelf());
    // Longer than the whole normal sequence, so a timer started by mistake would have shown its
    // effect by now.
    t.Seconds(4);
    EXPECT_FLOAT_EQ(s.fill->fillAmount, 0.5f) << "bar untouched at v " << v;
    EXPECT_EQ(s.icon->sprite, "");
    EXPECT_FALSE(s.question->activeSelf());
    EXPECT_FALSE(s.container->activeSelf());
    EXPECT_FALSE(s.unlocked->activeSelf());
    EXPECT_FALSE(s.confetti->activeSelf());
    EXPECT_EQ(s.Successes(), 0);
  }
}

// The title names what was done, and the unlock line what comes next: after the last zone
// no zone follows, the game goes round again from its restart point.
struct WordsCase {
  int v;
  bool chain;
  const char* title;
  const char* unlockLine;  // null: no unlock shows
};

TEST(SuccessPanel, TheTitleAndTheUnlockLineSayWhatHappenedAndWhatComesNext) {
  // The unlock line belongs to the fifth level of a zone, where v % 5 is 4: 4, 19 and 39 have one,
  // while 2, 3 and 22 do not. The chain flag changes only the title, as the two rows for 39 show.
  const WordsCase cases[] = {
      {2, false, "Stolen!", nullptr},
      {3, true, "Down they go!", nullptr},
      {4, false, "Stolen!", "New zone unlocked!"},
      {19, false, "Stolen!", "New zone unlocked!"},
      {39, false, "Stolen!", "Every zone done!\nNext: every room again"},
      {39, true, "Down they go!", "Every zone done!\nNext: every room again"},
      {22, true, "Down they go!", nullptr},
  };
  for (const WordsCase& c : cases) {
    engine::TestEngine t;
    SuccessScreen s(c.v, true, c.chain);
    t.Seconds(3);
    EXPECT_EQ(s.title->text, c.title) << "v " << c.v;
    EXPECT_EQ(s.unlocked->activeSelf(), c.unlockLine != nullptr) << "v " << c.v;
    if (c.unlockLine) {
      EXPECT_EQ(s.unlocked->GetComponent<engine::TextMesh>()->text, c.unlockLine) << "v " << c.v;
    }
  }
}

TEST(SuccessPanel, TheTimerEndsWithThePanelsObject) {
  engine::TestEngine t;
  SuccessScreen s(4);
  // Destroyed before the first step at one second. With v 4 a surviving timer would have shown the
  // block and the button and played the haptic. Those parts are objects of their own, so they can
  // still be read after the panel is gone.
  engine::Destroy(&s.panel->gameObject());
  t.Seconds(3);
  EXPECT_FALSE(s.container->activeSelf());
  EXPECT_FALSE(s.button->activeSelf());
  EXPECT_EQ(s.Successes(), 0);
}

// The in-game panel wired but left off, so that a test can look at the state before enabling. The
// joystick is a separate object and does not go away with the panel.
struct InGame {
  explicit InGame(int v) : levels(v) {
    text = engine::GameObject::Create("level text")->AddComponent<engine::TextMesh>();
    joystick = engine::GameObject::Create("joystick")->AddComponent<engine::Joystick>();
    finish = sneakling_test::Plain(journal, "finish");
    caught = sneakling_test::Plain(journal, "caught");
    auto* go = Off("in-game");
    panel = go->AddComponent<InGamePanel>();
    panel->levelText.reset(text);
    panel->gameLevelSystem = &levels.system;
    panel->joystick.reset(joystick);
    panel->onReachedFinish = finish;
    panel->onCaught = caught;
  }
  Levels levels;
  sneakling_test::Journal journal;
  engine::TextMesh* text = nullptr;
  engine::Joystick* joystick = nullptr;
  Relayworks::GameEvent *finish = nullptr, *caught = nullptr;
  InGamePanel* panel = nullptr;
};

TEST(InGamePanel, ShowsTheLevelNumberAndBecomesTheInstanceWhenEnabled) {
  engine::TestEngine t;
  EXPECT_EQ(InGamePanel::Instance(), nullptr);
  for (const auto& [v, text] : std::vector<std::pair<int, std::string>>{{0, "Level 1"}, {4, "Level 5"}, {41, "Level 42"}}) {
    InGame g(v);
    // Panels from earlier rounds are still in the scene, so Instance() may return one of those
    // here; the check is only that it is not the new one. Enabling the new panel then has to
    // replace it.
    EXPECT_NE(InGamePanel::Instance(), g.panel) << "not before it is enabled";
    g.panel->gameObject().SetActive(true);
    EXPECT_EQ(g.text->text, text);
    EXPECT_EQ(InGamePanel::Instance(), g.panel);
    EXPECT_EQ(InGamePanel::Instance()->Joystick(), g.joystick);
  }
}

TEST(InGamePanel, FinishOrCaughtSwitchesTheJoystickOffEvenWhileThePanelIsDisabled) {
  engine::TestEngine t;
  InGame g(0);
  g.panel->gameObject().SetActive(true);
  g.finish->Raise();
  EXPECT_FALSE(g.joystick->gameObject().activeSelf());
  g.caught->Raise();  // the second switch-off is harmless
  EXPECT_FALSE(g.joystick->gameObject().activeSelf());

  // Switched back on by hand, since otherwise the joystick would still be off from before and the
  // next check would prove nothing.
  g.joystick->gameObject().SetActive(true);
  g.panel->gameObject().SetActive(false);
  g.caught->Raise();
  EXPECT_FALSE(g.joystick->gameObject().activeSelf()) << "disabling does not end the subscription";
  engine::Destroy(&g.panel->gameObject());
  // A frame passes before the next raise, so that the destruction is complete by then.
  t.Frames(1);
  g.joystick->gameObject().SetActive(true);
  g.finish->Raise();
  EXPECT_TRUE(g.joystick->gameObject().activeSelf()) << "destroying it does";
}

}  // namespace
}  // namespace GameAssets::Scripts::UI
