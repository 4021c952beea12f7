/*
 * Tests layout, clicks, finger ownership and a few drawn widgets. The UiScene tests share a canvas
 * with one centred button; touches enter as platform events and take effect when the next frame
 * runs, and the listener on the button counts clicks in clicked_. Rectangles, waypoint placement
 * and the joystick handle are computed on request, so those checks need no frame after a change.
 * Coordinates are in pixels with y growing upwards.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/input/touch.hpp"
#include "engine/platform/events.hpp"
#include "engine/rx/disposable.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/confetti.hpp"
#include "engine/ui/joystick_view.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/waypoint_indicator.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

TEST(CanvasLayout, AnchorsPivotAndScaleFromTheReference) {
  Canvas canvas;
  EXPECT_FLOAT_EQ(canvas.ScaleFor({1080, 1920}), 1.0f);
  EXPECT_FLOAT_EQ(canvas.ScaleFor({540, 960}), 0.5f);
  // The width ratio is 2 and the height ratio 0.5, and they balance to 1 as a geometric mean does.
  // A plain average would give 1.25 and the smaller ratio 0.5, so this case tells the three apart.
  EXPECT_NEAR(canvas.ScaleFor({2160, 960}), 1.0f, 1e-5f);  // twice as wide, half as tall
  struct Case {
    Vector2 amin, amax, pivot, pos, size;
    UiRect expect;
  };
  const UiRect parent{{0, 0}, {540, 960}};
  // Offsets and sizes are in canvas units and are halved by the scale of 0.5, while anchors are
  // fractions of the parent. For the top strip the anchor is at y 960, the offset of -60 lowers
  // the top to 930, and the height of 140 becomes 70, so the bottom is at 860. With stretched
  // anchors sizeDelta is added to the parent's size: -40 takes off 20 px, 10 on each side.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{220, 455}, {320, 505}}},
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {0, 140}, {{0, 860}, {540, 930}}},        // top strip
      {{1, 0}, {1, 0}, {1, 0}, {-20, 20}, {100, 100}, {{480, 10}, {530, 60}}},         // bottom-right corner
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {{10, 10}, {530, 950}}},      // stretched with inset
  };
  for (const Case& c : cases) {
    RectTransform rt;
    rt.anchorMin = c.amin, rt.anchorMax = c.amax, rt.pivot = c.pivot, rt.anchoredPosition = c.pos, rt.sizeDelta = c.size;
    const UiRect r = rt.Compute(parent, 0.5f);
    EXPECT_NEAR(r.min.x, c.expect.min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, c.expect.min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, c.expect.max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, c.expect.max.y, 1e-3f);
  }
}

class UiScene : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas_ = GameObject::Create("Canvas");
    canvas_->AddComponent<Canvas>();
    auto* b = GameObject::Create("Button");
    b->transform().SetParent(&canvas_->transform());
    b->AddComponent<RectTransform>()->sizeDelta = {400, 200};  // 100 x 50 px at the centre
    button_ = b->AddComponent<Button>();
    button_->onClick.AddListener([this] { ++clicked_; });
  }
  // Through the platform seam, delivered by the touch facility in the next frame's input phase.
  void Finger(int id, Vector2 p, FingerEvent::Phase phase) {
    eng_->GetService<PlatformEvents>().Push(FingerEvent{id, p, phase});
    // Each event gets a frame of its own, so a press, a move and a release are never handled
    // together, and the caller can check the result at once.
    eng_.Frames(1);
  }
  TestEngine eng_;
  // These point at scene objects that the fixture uses but never deletes.
  GameObject* canvas_ = nullptr;
  Button* button_ = nullptr;
  int clicked_ = 0;
};

TEST_F(UiScene, ButtonClicksOnlyWhenPressedAndReleasedOverIt) {
  const Vector2 centre(270, 480), outside(20, 20);
  struct Case {
    Vector2 down, up;
    bool interactable;
    int expect;
  };
  // The button spans x 220 to 320 and y 455 to 505. The first case releases at (300, 490), still
  // inside, so a small slide of the finger keeps the click.
  const Case cases[] = {
      {centre, centre + Vector2(30, 10), true, 1},
      {centre, outside, true, 0},   // dragged off before release
      {outside, centre, true, 0},   // pressed elsewhere
      {centre, centre, false, 0},   // not interactable
  };
  for (const Case& c : cases) {
    // The cases share one button and one counter, so each starts from zero.
    clicked_ = 0;
    button_->interactable = c.interactable;
    Finger(0, c.down, FingerEvent::Down);
    Finger(0, c.up, FingerEvent::Move);
    Finger(0, c.up, FingerEvent::Up);
    EXPECT_EQ(clicked_, c.expect);
  }
  // A second finger's release does not finish the first finger's press.
  button_->interactable = true;
  clicked_ = 0;
  Finger(0, centre, FingerEvent::Down);
  Finger(1, centre, FingerEvent::Down);
  Finger(1, centre, FingerEvent::Up);
  // A press belongs to the finger id that began it, so finger 1 going up over the button leaves
  // the press of finger 0 waiting.
  EXPECT_EQ(clicked_, 0);
  Finger(0, centre, FingerEvent::Up);
  EXPECT_EQ(clicked_, 1);
  // Hidden objects take no clicks.
  button_->gameObject().SetActive(false);
  Finger(0, centre, FingerEvent::Down);
  Finger(0, centre, FingerEvent::Up);
  // Still 1 from the step before: the press on the hidden button added nothing.
  EXPECT_EQ(clicked_, 1);
}

// The screens cover the safe area of any window, whatever the camera's aspect, at the scale
// of the reference frame fitted inside it; a backdrop covers the whole screen.
TEST_F(UiScene, CanvasCoversTheSafeAreaAtTheScaleOfTheFittedReference) {
  auto& world = eng_->GetService<RenderWorld>();
  world.set_screenSize({1600, 900});
  // Builds a strip 100 units high along the top edge of its parent. Its sizeDelta.x is 0 and its
  // anchors run from 0 to 1, so its left, right and top edges show where the parent's area ends.
  auto strip = [&](const char* name, Transform& parent) {
    auto* go = GameObject::Create(name);
    go->transform().SetParent(&parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, 100};
    return rt;
  };
  RectTransform* top = strip("Top", canvas_->transform());
  RectTransform* backdrop = strip("Backdrop", canvas_->transform());
  // Moving the lower anchor to the bottom and clearing the size makes this strip fill its whole
  // area, and fullScreen makes that area the screen instead of the safe part of it.
  backdrop->anchorMin = {0, 0};
  backdrop->sizeDelta = {0, 0};
  backdrop->fullScreen = true;
  RectTransform* onBackdrop = strip("On the backdrop", backdrop->transform());
  // A 9:16 camera on a 16:9 screen: had the layout followed the camera, the strips would not reach
  // the full width.
  GameObject::Create("Camera")->AddComponent<Camera>()->aspect = 0.5625f;
  struct Case {
    const char* name;
    ScreenInsets insets;
    UiRect safe;
  };
  // The insets are left, right, top and bottom. For the second case the safe area runs from x 40
  // to 1600 - 60 = 1540 and from y 20 to 900 - 30 = 870.
  const Case cases[] = {
      {"no insets", {}, {{0, 0}, {1600, 900}}},
      {"a notch and a home bar", {40, 60, 30, 20}, {{40, 20}, {1540, 870}}},
  };
  auto& ui = eng_->GetService<UiSystem>();
  for (const Case& c : cases) {
    // No frame runs between this and RectOf, so the rectangles have to follow new insets at once.
    world.set_safeInsets(c.insets);
    UiRect r;
    ASSERT_TRUE(ui.RectOf(top->gameObject(), r));
    EXPECT_FLOAT_EQ(r.min.x, c.safe.min.x) << c.name;
    EXPECT_FLOAT_EQ(r.max.x, c.safe.max.x) << c.name;
    EXPECT_FLOAT_EQ(r.max.y, c.safe.max.y) << c.name;
    ASSERT_TRUE(ui.RectOf(backdrop->gameObject(), r));
    EXPECT_EQ(r.min, Vector2(0, 0)) << c.name << ": the backdrop covers the whole screen";
    EXPECT_EQ(r.max, Vector2(1600, 900)) << c.name;
    ASSERT_TRUE(ui.RectOf(onBackdrop->gameObject(), r));
    EXPECT_FLOAT_EQ(r.max.y, c.safe.max.y) << c.name << ": what sits on the backdrop stays in the safe area";
    // The button is the size it has in a 9:16 frame of the safe area's height.
    const float frameHeight = c.safe.size().y;
    ASSERT_TRUE(ui.RectOf(button_->gameObject(), r));
    EXPECT_NEAR(r.center().x, c.safe.center().x, 0.5f) << c.name;
    // On this wide screen the height limits the fit of the 1080 x 1920 reference. The scale is 900
    // / 1920 without insets, for a width of 187.5 px, and 850 / 1920 with them, for about 177 px.
    EXPECT_NEAR(r.size().x, 400.0f * frameHeight / 1920.0f, 0.5f) << c.name;
    Finger(0, r.center(), FingerEvent::Down);
    Finger(0, r.center(), FingerEvent::Up);
  }
  // One click for each of the two cases, which shows that hit testing uses the same rectangle as
  // RectOf.
  EXPECT_EQ(clicked_, 2) << "pressed where it is drawn";
  world.set_safeInsets({});
}

TEST_F(UiScene, AFingerOnAButtonIsTheButtonsAndNeverReachesTheGame) {
  int downs = 0, ups = 0;
  auto& touch = eng_->GetService<Touch>();
  // The callbacks capture locals by reference while eng_ outlives this body, so the subscriptions
  // are held in a local declared after the counters.
  rx::CompositeDisposable game;
  game.Add(touch.fingerDown().Subscribe([&](const FingerEvent&) { ++downs; }));
  game.Add(touch.fingerUp().Subscribe([&](const FingerEvent&) { ++ups; }));
  const Vector2 centre(270, 480), outside(20, 20);
  Finger(0, centre, FingerEvent::Down);
  EXPECT_EQ(touch.fingerCount(), 0) << "a claimed finger is not one the game counts";
  Finger(0, outside, FingerEvent::Up);  // dragged off: no click, and still not the game's
  // Ownership is settled when the finger goes down. This one starts outside the button, so the
  // game hears both its press and its release, and they are the only ones counted below.
  Finger(1, outside, FingerEvent::Down);
  Finger(1, centre, FingerEvent::Up);   // the game's finger, lifted over the button
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(clicked_, 0);
  // Lost focus lifts a claimed finger without pressing its button.
  Finger(2, centre, FingerEvent::Down);
  touch.ReleaseAll();
  eng_.Frames(1);
  // The press was already dropped by ReleaseAll, so this late release neither clicks nor reaches
  // the game, and ups stays at 1.
  Finger(2, centre, FingerEvent::Up);
  EXPECT_EQ(clicked_, 0);
  EXPECT_EQ(ups, 1);
}

TEST_F(UiScene, WaypointArrowShowsOnlyWhileTheTargetIsOffScreen) {
  auto* camGo = GameObject::Create("Camera");
  camGo->AddComponent<Camera>();
  // The camera is 10 above the ground and pitched straight down, so world +x is right on the
  // screen and +z is up. The target, created at the origin, is in the middle of the view.
  camGo->transform().SetPositionAndRotation({0, 10, 0}, math::Euler(90, 0, 0));
  auto* target = GameObject::Create("Target");
  auto* w = GameObject::Create("Waypoint");
  w->transform().SetParent(&canvas_->transform());
  auto* ind = w->AddComponent<WaypointIndicator>();
  ind->target = target;
  const Vector2 screen(540, 960);
  Vector2 pos, dir;
  EXPECT_FALSE(ind->Place(screen, 0.5f, pos, dir));  // right under the camera
  target->transform().set_position({40, 0, 0});      // far to the right
  ASSERT_TRUE(ind->Place(screen, 0.5f, pos, dir));
  EXPECT_GT(dir.x, 0.99f);
  // The arrow is held 45 px inside the edge at this scale. The target is off to the side only, so
  // y stays at the middle, 480.
  EXPECT_NEAR(pos.x, 540 - 45, 1.0f);
  EXPECT_NEAR(pos.y, 480, 1.0f);
  target->transform().set_position({0, 0, -40});  // far down the screen
  ASSERT_TRUE(ind->Place(screen, 0.5f, pos, dir));
  EXPECT_LT(dir.y, -0.99f);
  EXPECT_NEAR(pos.y, 45, 1.0f);
  // At height 20 the target is 10 behind the camera and exactly on its axis, so there is no
  // sideways offset to take a direction from. Only a position within the screen is required.
  target->transform().set_position({0, 20, 0});  // behind the camera: still points somewhere sane
  EXPECT_TRUE(ind->Place(screen, 0.5f, pos, dir));
  EXPECT_TRUE(pos.x >= 0 && pos.x <= 540 && pos.y >= 0 && pos.y <= 960);
}

TEST(JoystickDrawing, HandleStaysWithinTheRing) {
  JoystickView view;
  // The direction has length 5 and is cut to (0.6, 0.8). At scale 0.5 the handle then sits at half
  // the radius from the centre, which is the edge of the drawn ring.
  view.Show({200, 300}, {3, 4});  // longer than 1
  EXPECT_NEAR(glm::length(view.direction), 1.0f, 1e-5f);
  const Vector2 h = view.HandlePosition(0.5f);
  EXPECT_NEAR(glm::length(h - Vector2(200, 300)), view.radius * 0.5f, 1e-3f);
  view.Hide();
  EXPECT_FALSE(view.visible);
}

TEST(ConfettiBurst, PlaysThenEnds) {
  TestEngine eng;
  auto* go = GameObject::Create("Confetti");
  auto* c = go->AddComponent<Confetti>();
  eng.Frames(1);
  // The frame before this shows that the burst does not start by itself.
  EXPECT_FALSE(c->playing());
  c->Play();
  EXPECT_TRUE(c->playing());
  // The extra 0.1 s carries the clock past the end, whatever the rounding of the frame steps.
  eng.Seconds(c->duration + 0.1);
  EXPECT_FALSE(c->playing());
}

}  // namespace
}  // namespace engine
