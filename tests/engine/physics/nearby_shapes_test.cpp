/*
 * Checks a gathered list of nearby shapes against the physics world itself: the same ray must give
 * the same answer from both. The list is filled for one region and one ray origin, can then be cut
 * down to a fan of directions, and is cast against with a direction and length only. Random rays
 * compare the two over a mixed room, and a second test covers refilling, an empty region and rays
 * without direction or length.
 */
#include "engine/physics/nearby_shapes.hpp"

#include <gtest/gtest.h>

#include <random>

#include "engine/physics/physics.hpp"
#include "tests/engine/physics/physics_helpers.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

using testing::MakeBall;
using testing::MakeBox;
using testing::MakeSphere;
using math::kDeg2Rad;
using math::kRad2Deg;

// Boxes (turned and not), spheres, a capsule, a trigger and a body of two parts around the
// origin, on layers 0 and 3.
class NearbyShapesRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixed seed gives the same room on every run of a build, so a failure reported by origin
    // and ray number can be repeated.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-5, 5), size(0.3f, 1.5f), yaw(0, 360);
    for (int i = 0; i < 25; ++i) {
      // Odd boxes go on layer 3 and even ones on layer 0, so a mask for layer 3 has both shapes to
      // find and shapes to leave out.
      BoxCollider* b = MakeBox("Box", {pos(rng), 0.5f, pos(rng)}, {size(rng), 1, size(rng)}, i % 2 ? 3 : 0);
      b->transform().set_eulerAngles({0, yaw(rng), 0});
    }
    for (int i = 0; i < 6; ++i) MakeSphere("Sphere", {pos(rng), 0.5f, pos(rng)}, size(rng) * 0.5f);
    GameObject* pillar = GameObject::Create("Pillar");
    pillar->transform().set_position({1.5f, 1, -2.5f});
    pillar->AddComponent<CapsuleCollider>()->radius = 0.4f;
    MakeBox("Trigger", {-1, 0.5f, 1}, {1, 1, 1}, 0, true);
    Rigidbody* ball = MakeBall("Ball", {2.5f, 0.5f, 2.5f}, 0.4f);
    ball->isKinematic = true;
    GameObject* ear = GameObject::Create("Ear");
    // The ear has no rigidbody of its own and belongs to the ball's body, so a hit has to name the
    // right one of two colliders.
    ear->transform().SetParent(&ball->transform(), false);
    ear->transform().set_localPosition({0.6f, 0, 0});
    ear->AddComponent<SphereCollider>()->radius = 0.25f;
    // No frame is run in these tests, so the placements made above are handed to the physics world
    // here, before the first query.
    Physics::SyncTransforms();
  }
  TestEngine t;
};

TEST_F(NearbyShapesRoom, RaysInsideTheRegionAgreeWithTheWorldQuery) {
  struct Case {
    const char* what;
    int mask;
    QueryTriggerInteraction triggers;
    float fan;  // degrees of a fan the list is cut down to; 360 keeps all
  };
  const Case cases[] = {
      {"every layer, triggers by the global setting", Physics::kDefaultRaycastLayers,
       QueryTriggerInteraction::UseGlobal, 360},
      {"layer 3 only", 1 << 3, QueryTriggerInteraction::UseGlobal, 360},
      {"no triggers", Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, 360},
      {"a fan of 60 degrees", Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, 60},
      {"a fan of 10 degrees", Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, 10},
  };
  const Bounds region{{-6, 0, -6}, {6, 1, 6}};
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> pos(-5.5f, 5.5f), height(0.05f, 0.95f), angle(0, 6.2831853f);
  for (const Case& c : cases) {
    NearbyShapes nearby;
    int hits = 0;
    for (int o = 0; o < 40; ++o) {
      const Vector3 from(pos(rng), height(rng), pos(rng));
      // The origin is fixed by this call, since Raycast takes none; each new origin needs a new
      // Gather before its rays.
      nearby.Gather(region, from, c.mask, c.triggers);
      const float middle = angle(rng) * kRad2Deg;
      // The fan is in degrees and may run past a full turn: a middle of 350 with a fan of 60 asks
      // for 320 to 380.
      if (c.fan < 360) nearby.KeepInsideFan(middle - c.fan / 2, middle + c.fan / 2);
      for (int i = 0; i < 20; ++i) {
        // The random angle is scaled to -0.5..0.5 of the fan, so for 60 degrees each ray lies
        // within 30 of the middle, inside what was kept. Without a fan any direction will do.
        const float a = c.fan < 360 ? (middle + (angle(rng) / 6.2831853f - 0.5f) * c.fan) * kDeg2Rad : angle(rng);
        const Vector3 dir(std::sin(a), 0, std::cos(a));
        // Long enough to leave the region sometimes: those rays are not compared.
        const float length = 4;
        // The origin is always inside the region and a box is convex, so testing the end point is
        // enough to know the whole ray stays inside.
        if (!region.Contains(from + dir * length)) continue;
        RaycastHit expected, got;
        const bool want = Physics::Raycast(from, dir, expected, length, c.mask, c.triggers);
        // Misses have to agree as well as hits; only when both hit are there details to compare.
        ASSERT_EQ(nearby.Raycast(dir, got, length), want) << c.what << " origin " << o << " ray " << i;
        if (!want) continue;
        ++hits;
        EXPECT_NEAR(got.distance, expected.distance, 1e-4f) << c.what << " origin " << o << " ray " << i;
        EXPECT_EQ(got.collider, expected.collider) << c.what << " origin " << o << " ray " << i;
        EXPECT_NEAR(glm::length(got.point - expected.point), 0, 1e-4f);
        EXPECT_NEAR(glm::length(got.normal - expected.normal), 0, 1e-4f);
      }
    }
    // Guards against a case that passes because nearly all its rays missed and nothing was
    // compared.
    EXPECT_GT(hits, 20) << c.what << ": the rays should meet something";
  }
}

TEST_F(NearbyShapesRoom, GatheringAgainReplacesTheListAndARegionWithNothingGivesNoHits) {
  NearbyShapes nearby;
  nearby.Gather({{-6, 0, -6}, {6, 1, 6}}, {0, 0.5f, 0});
  const std::size_t all = nearby.size();
  EXPECT_GT(all, 20u);
  // Room shapes are centred within 5 of the origin and are small, so nothing reaches a region that
  // starts at 20, and the earlier entries must be gone.
  nearby.Gather({{20, 0, 20}, {21, 1, 21}}, {20.5f, 0.5f, 20});
  EXPECT_EQ(nearby.size(), 0u);
  RaycastHit hit;
  EXPECT_FALSE(nearby.Raycast({0, 0, 1}, hit, 1));
  // The same region and origin after an empty gather must give the same count, with nothing lost
  // or listed twice.
  nearby.Gather({{-6, 0, -6}, {6, 1, 6}}, {0, 0.5f, 0});
  EXPECT_EQ(nearby.size(), all);
  // The list is full again here, so these two misses come from the ray itself and not from a lack
  // of shapes.
  EXPECT_FALSE(nearby.Raycast({0, 0, 0}, hit, 5)) << "no direction";
  EXPECT_FALSE(nearby.Raycast({0, 0, 1}, hit, 0)) << "no length";
}

}  // namespace
}  // namespace engine
