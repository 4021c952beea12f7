// The light's shadow box against the camera's view of a 20 x 20 level.
#include "engine/render/shadow_fit.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

struct CameraCase {
  const char* name;
  Vector3 position;
  Vector3 euler;
};

// Overhead, the follow camera of the demo room over a far corner, and a low camera.
const CameraCase kCameras[] = {
    {"overhead", {0, 10, 0}, {90, 0, 0}},
    {"follow at a corner", Vector3(7, 0, -6) + Vector3(0, 7.63f, -4.77f), {58, 0, 0}},
    {"low and turned", {-6, 3, -8}, {30, 40, 0}},
};

const Vector3 kLight = glm::normalize(Vector3(0.45f, -0.77f, 0.45f));

class ShadowFitTest : public ::testing::Test {
 protected:
  Camera* MakeCamera(const CameraCase& c) {
    auto* go = GameObject::Create(c.name);
    go->transform().SetPositionAndRotation(c.position, math::Euler(c.euler.x, c.euler.y, c.euler.z));
    return go->AddComponent<Camera>();
  }
  static Vector3 Project(const ShadowView& v, const Vector3& world) {
    const Vector4 p = v.viewProj * Vector4(world, 1.0f);
    return Vector3(p) / p.w;
  }
  TestEngine eng_;
};

TEST_F(ShadowFitTest, BoxCoversEveryVisibleFloorPointAndTheCastersAboveIt) {
  for (const CameraCase& c : kCameras) {
    SCOPED_TRACE(c.name);
    Camera* cam = MakeCamera(c);
    ShadowFit fit;
    fit.Begin(glm::inverse(cam->viewProjection()), kLight, 16.0f, 1024);
    // A wardrobe standing in view, taller than the receivers the box covers.
    const Vector3 floorHit = c.position + cam->transform().forward() * (-c.position.y / cam->transform().forward().y);
    const Matrix4 wardrobe = glm::translate(Matrix4(1.0f), floorHit + Vector3(0, 2, 0)) * glm::scale(Matrix4(1.0f), {1, 4, 1});
    const Bounds unit{Vector3(-0.5f), Vector3(0.5f)};
    EXPECT_TRUE(fit.AddCaster(unit, wardrobe));
    const ShadowView v = fit.Finish();
    EXPECT_GT(v.texelWorld, 0.0f);
    EXPECT_LT(v.texelWorld, 32.0f / 1024.0f + 1e-6f);  // the cap holds

    int seen = 0;
    for (float x = -10; x <= 10; x += 0.5f)
      for (float z = -10; z <= 10; z += 0.5f) {
        const Vector3 p(x, 0, z);
        const Vector3 vp = cam->WorldToViewportPoint(p);
        if (vp.z <= 0 || vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1) continue;
        ++seen;
        const Vector3 s = Project(v, p);
        ASSERT_LE(std::abs(s.x), 1.0f) << "floor point " << x << ", " << z;
        ASSERT_LE(std::abs(s.y), 1.0f) << "floor point " << x << ", " << z;
        ASSERT_LE(std::abs(s.z), 1.0f) << "floor point " << x << ", " << z;
      }
    EXPECT_GT(seen, 20);
    // The wardrobe's top is nearer the light than the floor, and inside the depth range.
    const Vector3 top = Project(v, floorHit + Vector3(0, 4, 0));
    EXPECT_GE(top.z, -1.0f);
    EXPECT_LT(top.z, Project(v, floorHit).z);
  }
}

TEST_F(ShadowFitTest, CastersThatCannotReachTheBoxAreRejected) {
  Camera* cam = MakeCamera(kCameras[1]);
  ShadowFit fit;
  fit.Begin(glm::inverse(cam->viewProjection()), kLight, 16.0f, 1024);
  const Bounds unit{Vector3(-0.5f), Vector3(0.5f)};
  EXPECT_TRUE(fit.AddCaster(unit, glm::translate(Matrix4(1.0f), {7, 0.5f, -6})));
  EXPECT_FALSE(fit.AddCaster(unit, glm::translate(Matrix4(1.0f), {-40, 0.5f, 40})));  // beside it
  EXPECT_FALSE(fit.AddCaster(unit, glm::translate(Matrix4(1.0f), {7, -30, -6})));     // under the floor
  // Off screen but up-light of the view: its shadow lands in view, so it stays.
  const Vector3 upLight = Vector3(7, 0, -6) - kLight * 12.0f;
  EXPECT_TRUE(fit.AddCaster(unit, glm::translate(Matrix4(1.0f), upLight)));
  const Vector3 vp = cam->WorldToViewportPoint(upLight);
  EXPECT_TRUE(vp.z < 0 || vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1) << "really off screen";
}

TEST_F(ShadowFitTest, MovingCameraShiftsTheMapByWholeTexels) {
  // Sub-texel shifts of the map make shadow edges crawl as the camera follows.
  Camera* cam = MakeCamera(kCameras[1]);
  const Vector3 world(6.3f, 0.0f, -4.1f);
  auto texel = [&](Vector3 camPos) {
    cam->transform().set_position(camPos);
    ShadowFit fit;
    fit.Begin(glm::inverse(cam->viewProjection()), kLight, 16.0f, 1024);
    const Vector4 p = fit.Finish().viewProj * Vector4(world, 1.0f);
    return Vector2(p.x, p.y) * 512.0f;
  };
  const Vector2 t0 = texel(kCameras[1].position);
  for (const Vector3 step : {Vector3(0.013f, 0, 0), Vector3(0, 0, 0.37f), Vector3(-1.21f, 0, 0.6f)}) {
    const Vector2 d = texel(kCameras[1].position + step) - t0;
    if (glm::length(step) > 0.3f) {
      EXPECT_GT(glm::length(d), 5.0f) << "the map follows the camera";
    }
    EXPECT_NEAR(d.x, std::round(d.x), 0.02f);
    EXPECT_NEAR(d.y, std::round(d.y), 0.02f);
  }
}

}  // namespace
}  // namespace engine
