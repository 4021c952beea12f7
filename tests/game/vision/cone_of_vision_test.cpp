#include "game/vision/cone_of_vision.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "tests/support/test_engine.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;

float Yaw(const Vector3& from, const Vector3& to) {
  return std::atan2(to.x - from.x, to.z - from.z) * 180.0f / engine::math::kPi;
}

// An eye at (0, 1, 0) looking along +Z, one target on the "Player" layer and one wall on
// "Obstacle", through real frames.
class ConeRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    t->scenes().LoadSceneFile(std::string(SNEAKLING_FIXTURES_DIR) + "/scenes/cone_room.json");
    eye = t->FindGameObject("Eye");
    cone = eye->GetComponent<ConeOfVision>();
    target = t->FindGameObject("Target");
    wall = t->FindGameObject("Wall");
    ASSERT_TRUE(cone && target && wall);
  }
  // Frames until the first scan has run (game time must pass the scan interval).
  void FirstScan() { t.Seconds(1.05); }
  Vector3 Eye() const { return eye->transform().position(); }
  std::vector<Vector3> Outline() const {
    const auto& v = cone->mesh().vertices;
    std::vector<Vector3> world;
    for (std::size_t i = 1; i < v.size(); ++i) world.push_back(eye->transform().TransformPoint(v[i]));
    return world;
  }
  engine::TestEngine t;
  GameObject* eye = nullptr;
  GameObject* target = nullptr;
  GameObject* wall = nullptr;
  ConeOfVision* cone = nullptr;
};

TEST_F(ConeRoom, ScanAcceptsOnlyTargetsStrictlyInsideTheConeWithALineOfSight) {
  const float half = cone->visionAngle * 0.5f;
  auto at = [](float yawDeg, float pitchDeg, float dist) {
    const float y = yawDeg * engine::math::kPi / 180.0f, p = pitchDeg * engine::math::kPi / 180.0f;
    return Vector3(std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)) * dist + Vector3(0, 1, 0);
  };
  struct Case {
    const char* what;
    Vector3 position;
    Vector3 wallAt;
    bool seen;
  };
  const Vector3 farWall{0, 1, 40};
  const Case cases[] = {
      {"straight ahead", at(0, 0, 3), farWall, true},
      {"exactly at half the angle", at(half, 0, 3), farWall, false},
      {"exactly at half the angle, other side", at(-half, 0, 3), farWall, false},
      {"just inside", at(half - 0.05f, 0, 3), farWall, true},
      {"just inside, tilted upward", at(0, half - 0.05f, 3), farWall, true},
      {"tilted beyond half: height counts", at(0, half + 0.5f, 3), farWall, false},
      {"straight above, close", Vector3(0, 1.5f, 0), farWall, false},
      {"straight below", Vector3(0, 0.2f, 0), farWall, false},
      {"beyond the radius", at(0, 0, 5.6f), farWall, false},
      {"pivot behind a wall", at(0, 0, 3), Vector3(0, 1, 2), false},
      // The collider pokes out beside the wall, the pivot does not.
      {"pivot behind, collider in view", at(0, 0, 3) + Vector3(2.1f, 0, 0), Vector3(0, 1, 2), false},
  };
  for (const Case& c : cases) {
    target->transform().set_position(c.position);
    wall->transform().set_position(c.wallAt);
    engine::Physics::SyncTransforms();
    cone->ScanForTargets();
    EXPECT_EQ(cone->DetectedTarget() != nullptr, c.seen) << c.what;
    EXPECT_EQ(cone->VisibleTargets.size(), c.seen ? 1u : 0u) << c.what;
  }
}

TEST_F(ConeRoom, ScansOncePerIntervalOfGameTimeAndStandsStillAtTimeScaleZero) {
  t.Seconds(0.9);
  EXPECT_EQ(cone->DetectedTarget(), nullptr) << "no scan before the interval has passed";
  t.Seconds(0.2);
  ASSERT_EQ(cone->DetectedTarget(), &target->transform());
  const float firstScan = cone->LastScanTimestamp();

  // Frozen: the target walks away, no scan notices, the mesh is still rebuilt.
  t->time().SetTimeScale(0);
  target->transform().set_position({0, 1, -3});
  const auto version = cone->mesh().version();
  t.Seconds(3);
  EXPECT_EQ(cone->DetectedTarget(), &target->transform());
  EXPECT_EQ(cone->LastScanTimestamp(), firstScan);
  EXPECT_GT(cone->mesh().version(), version);

  t->time().SetTimeScale(1);
  t.Seconds(1.1);
  EXPECT_EQ(cone->DetectedTarget(), nullptr);
}

TEST_F(ConeRoom, TwoVisibleTargetsAreListedInQueryOrderAndTheLaterIsPublished) {
  GameObject* second = GameObject::Create("Second");
  second->set_layer(6);
  second->transform().set_position({0.3f, 1, 4});
  second->AddComponent<engine::SphereCollider>()->radius = 0.3f;
  FirstScan();
  ASSERT_EQ(cone->VisibleTargets.size(), 2u);
  EXPECT_NE(cone->VisibleTargets[0].get(), cone->VisibleTargets[1].get());
  EXPECT_EQ(cone->DetectedTarget(), cone->VisibleTargets[1].get());
}

TEST_F(ConeRoom, NoScanEverWhenScanningIsSwitchedOff) {
  cone->shouldScanForTargets = false;
  t.Seconds(3);
  EXPECT_EQ(cone->DetectedTarget(), nullptr);
  EXPECT_EQ(cone->LastScanTimestamp(), 0.0f);
}

TEST_F(ConeRoom, DefaultFanIsFiveRaysFiveDegreesApartInFourTrianglesFacingUp) {
  cone->offset = {0, 0.25f, 0};
  eye->transform().set_eulerAngles({0, 30, 0});
  t.Frames(1);
  const engine::Mesh& m = cone->mesh();
  ASSERT_EQ(m.vertices.size(), 6u);
  ASSERT_EQ(m.indices.size(), 12u);
  const Vector3 centre = Eye() + cone->offset;
  EXPECT_LT(glm::length(eye->transform().TransformPoint(m.vertices[0]) - centre), 1e-5f) << "apex at the rays' origin";
  const auto outline = Outline();
  for (std::size_t i = 0; i < outline.size(); ++i) {
    EXPECT_NEAR(Yaw(centre, outline[i]), 20.0f + 5.0f * static_cast<float>(i), 1e-3f) << "ray " << i;
    EXPECT_NEAR(glm::length(outline[i] - centre), cone->visionRadius, 1e-4f) << "ray " << i;
    EXPECT_NEAR(outline[i].y, centre.y, 1e-4f) << "ray " << i;
  }
  for (std::size_t tri = 0; tri < 4; ++tri) {
    EXPECT_EQ(m.indices[3 * tri], 0u);
    EXPECT_EQ(m.indices[3 * tri + 1], tri + 1);
    EXPECT_EQ(m.indices[3 * tri + 2], tri + 2);
  }
  for (const Vector3& n : m.normals) EXPECT_NEAR(n.y, 1.0f, 1e-5f);
}

// The rays start at the position plus the offset in world axes; the fan's apex must sit
// there too, however the chaser is turned or scaled.
TEST_F(ConeRoom, FanApexIsTheRaysOriginForATurnedChaser) {
  struct Case {
    Vector3 offset;
    Vector3 euler;
    Vector3 scale;
  };
  const Case cases[] = {
      {{0, 0.25f, 0}, {0, 90, 0}, {1, 1, 1}},
      {{0.4f, 0.3f, -0.2f}, {0, 90, 0}, {1, 1, 1}},
      {{0.4f, 0.3f, -0.2f}, {0, 215, 0}, {2, 2, 2}},
      {{1, 0, 0}, {0, -60, 0}, {1, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << "," << c.offset.y << "," << c.offset.z << " yaw " << c.euler.y);
    cone->offset = c.offset;
    eye->transform().set_eulerAngles(c.euler);
    eye->transform().set_localScale(c.scale);
    t.Frames(1);
    const auto& v = cone->mesh().vertices;
    ASSERT_GE(v.size(), 2u);
    const Vector3 origin = Eye() + c.offset;
    const Vector3 apex = eye->transform().TransformPoint(v[0]);
    EXPECT_LT(glm::length(apex - origin), 1e-4f) << "apex (" << apex.x << "," << apex.y << "," << apex.z << ")";
    // Every outline point lies on the rays' horizontal plane, at most the radius away.
    for (const Vector3& p : Outline()) {
      EXPECT_NEAR(p.y, origin.y, 1e-4f);
      EXPECT_LE(glm::length(p - origin), cone->visionRadius + 1e-4f);
    }
  }
}

// A wall 3 units ahead covering the left part of the fan (yaw below `edgeYaw`), or the
// right part; the sweep runs left to right, so the two cases give hit-then-miss and
// miss-then-hit.
TEST_F(ConeRoom, EdgesRefineByBisectionAgainstTheFirstSampleOnly) {
  const float dist = 3.0f, thickness = 0.2f;
  const float edgeYaw = 2.0f;  // between the rays at 0 and 5 degrees
  const float edgeX = dist * std::tan(edgeYaw * engine::math::kPi / 180.0f);
  target->SetActive(false);
  struct Case {
    const char* what;
    bool wallOnLeft;
    int precision;
  };
  const Case cases[] = {{"hit then miss", true, 3}, {"miss then hit", false, 3}, {"hit then miss, precision 0", true, 0}};
  for (const Case& c : cases) {
    // The wall's near face at z = dist; it spans x from -4 to edgeX, or from edgeX to 4.
    const float lo = c.wallOnLeft ? -4.0f : edgeX, hi = c.wallOnLeft ? edgeX : 4.0f;
    wall->GetComponent<engine::BoxCollider>()->size = {hi - lo, 2, thickness};
    wall->transform().set_position({(lo + hi) * 0.5f, 1, dist + thickness * 0.5f});
    cone->edgePrecision = c.precision;
    engine::Physics::SyncTransforms();
    cone->OnLateUpdate();
    const auto outline = Outline();
    ASSERT_EQ(outline.size(), 7u) << c.what << ": five rays and two edge points";
    const Vector3 centre = Eye();
    const Vector3 rayAt0 = outline[2], pointA = outline[3], pointB = outline[4], rayAt5 = outline[5];
    EXPECT_NEAR(Yaw(centre, rayAt0), 0.0f, 1e-3f) << c.what;
    EXPECT_NEAR(Yaw(centre, rayAt5), 5.0f, 1e-3f) << c.what;
    if (c.precision == 0) {
      EXPECT_EQ(pointA, rayAt0) << c.what << ": no new positions, duplicates only";
      EXPECT_EQ(pointB, rayAt5) << c.what;
    } else if (c.wallOnLeft) {
      // Bisection: 2.5 (miss) -> 1.25 (hit) -> 1.875 (hit): the edge lies within 1/8 step.
      EXPECT_NEAR(Yaw(centre, pointA), 1.875f, 1e-3f) << c.what;
      EXPECT_NEAR(Yaw(centre, pointB), 2.5f, 1e-3f) << c.what;
      EXPECT_NEAR(pointA.z, dist, 1e-3f) << c.what;
      EXPECT_NEAR(glm::length(pointB - centre), cone->visionRadius, 1e-3f) << c.what;
    } else {
      // The first sample missed, so every bisection sample goes to the later side, the
      // hits at 2.5 and the miss at 1.25 alike: PointA stays, PointB ends at 0.625.
      EXPECT_EQ(pointA, rayAt0) << c.what;
      EXPECT_NEAR(Yaw(centre, pointB), 0.625f, 1e-3f) << c.what;
      EXPECT_NEAR(glm::length(pointB - centre), cone->visionRadius, 1e-3f) << c.what;
    }
  }
}

TEST_F(ConeRoom, AnEdgePointAtTheWorldOriginIsDropped) {
  // The eye stands 3 behind the origin; the wall's face passes through the origin and ends
  // just right of it, so the ray at yaw 0 hits exactly there and every bisection misses.
  eye->transform().set_position({0, 0, -3});
  target->SetActive(false);
  wall->GetComponent<engine::BoxCollider>()->size = {4, 2, 0.2f};
  wall->transform().set_position({-2 + 0.01f, 0, 0.1f});
  engine::Physics::SyncTransforms();
  cone->OnLateUpdate();
  const auto outline = Outline();
  ASSERT_EQ(outline.size(), 6u) << "five rays and one edge point: PointA at the origin dropped";
  EXPECT_LT(glm::length(outline[2]), 1e-4f) << "the ray at yaw 0 itself stays";
  EXPECT_NEAR(Yaw(eye->transform().position(), outline[3]), 0.625f, 1e-3f);
}

TEST_F(ConeRoom, MeshRendererSwitchesWithoutStoppingScans) {
  cone->DisableMeshRenderer();
  EXPECT_FALSE(eye->GetComponent<engine::MeshRenderer>()->enabled());
  FirstScan();
  EXPECT_EQ(cone->DetectedTarget(), &target->transform());
  cone->EnableMeshRenderer();
  EXPECT_TRUE(eye->GetComponent<engine::MeshRenderer>()->enabled());
}

TEST_F(ConeRoom, ADeactivatedConeKeepsScanning) {
  t.Frames(1);  // the cone hooks into the frame on its first frame
  eye->SetActive(false);
  FirstScan();
  EXPECT_EQ(cone->DetectedTarget(), &target->transform());
}

}  // namespace
