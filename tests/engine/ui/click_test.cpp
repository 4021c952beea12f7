/*
 * Drives scene clicks end to end: touches are injected into Touch, a frame is run, and the
 * OnMouseDown calls on the object under the finger are counted. The fixture replaces the camera
 * and the raycast of ClickRaiser with callbacks, so those tests depend on neither a Camera
 * component nor colliders. The last test plugs in nothing and goes through a real camera and box.
 * ClickAt is also called directly, which clicks at once without a frame.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.hpp"
#include "engine/ui/click.hpp"
#include "engine/input/touch.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

Matrix4 TestCamera(Vector2 screen) {
  const Matrix4 projection = glm::perspective(glm::radians(60.0f), screen.x / screen.y, 0.3f, 100.0f);
  const Matrix4 view = glm::lookAt(Vector3(2, 9, -8), Vector3(0, 0, 1), Vector3(0, 1, 0));
  return projection * view;
}

// Divides by w, then maps the -1..1 range onto pixels with y growing upward, so (0, 0) after the
// divide lands on (270, 480) of a 540 x 960 screen. This is the inverse that ScreenPointToRay is
// checked against.
Vector2 Project(const Matrix4& vp, Vector3 p, Vector2 screen) {
  Vector4 c = vp * Vector4(p, 1);
  c /= c.w;
  return {(c.x + 1) * 0.5f * screen.x, (c.y + 1) * 0.5f * screen.y};
}

// Removes from d its part along the ray and measures what is left. This needs a unit direction,
// and it measures to the endless line, so a point behind the origin also counts as near.
float DistanceToRay(const ScreenRay& ray, Vector3 p) {
  const Vector3 d = p - ray.origin;
  return glm::length(d - ray.direction * glm::dot(d, ray.direction));
}

TEST(ScreenPointToRay, PassesThroughWhatThePixelShows) {
  const Vector2 screen{540, 960};
  const Matrix4 vp = TestCamera(screen);
  const Vector3 points[] = {{0, 0, 1}, {3, 0, 4}, {-2, 1, -1}, {0.5f, 2, 6}, {-4, 0, 9}};
  for (const Vector3& p : points) {
    const ScreenRay ray = ScreenPointToRay(Project(vp, p, screen), screen, vp);
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    EXPECT_LT(DistanceToRay(ray, p), 1e-3f) << p.x << "," << p.y << "," << p.z;
    EXPECT_GT(glm::dot(p - ray.origin, ray.direction), 0) << "the point lies ahead of the camera";
  }
}

// Counts clicks on its object.
class Clickable : public Component {
 public:
  int clicks = 0;
  void OnMouseDown() override { ++clicks; }
};

class ClickFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    target = GameObject::Create("Vase");
    a = target->AddComponent<Clickable>();
    b = target->AddComponent<Clickable>();
    ClickRaiser& raiser = ClickRaiser::Get();
    raiser.SetCamera([](Matrix4& vp) {
      vp = TestCamera({540, 960});
      return true;
    });
    // Stand-in for the physics query: hits the vase when the ray passes near the origin.
    raiser.SetRaycast([this](const ScreenRay& ray, std::uint32_t mask) -> GameObject* {
      // Recorded before the hit test, so a ray that misses leaves its mask here too.
      lastMask = mask;
      return DistanceToRay(ray, {0, 0, 1}) < 0.5f ? target : nullptr;
    });
  }
  TestEngine engine;
  GameObject* target = nullptr;
  Clickable* a = nullptr;
  Clickable* b = nullptr;
  std::uint32_t lastMask = 0;
  // Must use the same matrix and screen size as the camera callback in SetUp, or the ray through
  // this pixel would miss the vase.
  Vector2 onVase = Project(TestCamera({540, 960}), {0, 0, 1}, {540, 960});
};

TEST_F(ClickFixture, FingerDownOnAColliderClicksEveryEnabledComponentOfItsObject) {
  b->set_enabled(false);
  Touch::Get().InjectDown(0, onVase);
  Touch::Get().InjectDown(1, {5, 5});  // misses
  engine.Frames(1);
  EXPECT_EQ(a->clicks, 1);
  EXPECT_EQ(b->clicks, 0);
  EXPECT_EQ(lastMask & (1u << 2), 0u) << "\"Ignore Raycast\" is never clicked";
  // Moving or lifting the finger is not a click.
  Touch::Get().InjectMove(0, onVase + Vector2(1, 1));
  Touch::Get().InjectUp(0, onVase);
  engine.Frames(1);
  EXPECT_EQ(a->clicks, 1);
}

TEST_F(ClickFixture, TheUiAndTheKeysDoNotClickTheScene) {
  ClickRaiser::Get().SetUiBlocker([this](Vector2 p) { return glm::length(p - onVase) < 10; });
  Touch::Get().InjectDown(0, onVase);
  engine.Frames(1);
  EXPECT_EQ(a->clicks, 0);
  // Cleared so that the blocker cannot be what stops the key press below.
  ClickRaiser::Get().SetUiBlocker(nullptr);
  // The keyboard finger's position is a made-up point, even if the vase is drawn there.
  Touch::Get().SetScreenSize({540, 960});
  // Hits for every ray, so a key's finger that did raise a click would be counted wherever it
  // lies.
  ClickRaiser::Get().SetRaycast([this](const ScreenRay&, std::uint32_t) { return target; });
  Touch::Get().InjectKey(keys::kUp, true);
  engine.Frames(1);
  EXPECT_EQ(a->clicks, 0);
  // The same setup does click when asked directly, which shows that the zero above came from the
  // key and not from a broken ray.
  EXPECT_EQ(ClickRaiser::Get().ClickAt(onVase), target);
  EXPECT_EQ(a->clicks, 1);
}

TEST_F(ClickFixture, WithoutCameraNothingIsClicked) {
  // A callback returning false means there is no view; ClickAt then gives null although the
  // raycast would still hit the vase.
  ClickRaiser::Get().SetCamera([](Matrix4&) { return false; });
  EXPECT_EQ(ClickRaiser::Get().ClickAt(onVase), nullptr);
  EXPECT_EQ(a->clicks, 0);
}

// Without anything plugged in, a touch looks through the main camera and hits colliders
// by the physics raycast.
class ClickCounter : public Component {
 public:
  int clicks = 0;
  void OnMouseDown() override { ++clicks; }
};

TEST(ClickRaiser, ByDefaultLooksThroughTheMainCameraWithThePhysicsRay) {
  TestEngine t;
  GameObject* eye = GameObject::Create("Eye");
  eye->set_tag("MainCamera");
  eye->transform().set_position({0, 6, -6});
  eye->transform().LookAt({0, 0, 0});
  Camera* camera = eye->AddComponent<Camera>();
  GameObject* box = GameObject::Create("Box");
  box->AddComponent<BoxCollider>();
  auto* counter = box->AddComponent<ClickCounter>();
  ClickRaiser::Get();
  t.Frames(1);
  const Vector3 onBox = camera->WorldToScreenPoint({0, 0, 0});
  const Vector3 beside = camera->WorldToScreenPoint({3, 0, 0});
  Touch::Get().InjectDown(1, {onBox.x, onBox.y});
  t.Frames(1);
  EXPECT_EQ(counter->clicks, 1);
  // The finger is lifted before the same id is pressed again beside the box; neither the lift nor
  // the miss may add to the count.
  Touch::Get().InjectUp(1, {onBox.x, onBox.y});
  Touch::Get().InjectDown(1, {beside.x, beside.y});
  t.Frames(1);
  EXPECT_EQ(counter->clicks, 1);
}

}  // namespace
}  // namespace engine
