/*
 * Checks the quick test that decides whether a standing or moving capsule may come near a shape.
 * Box, Round and Standing build the inputs. One test uses hand-placed pairs with known answers,
 * while the other draws random pairs and compares the quick answer with a gap sampled point by
 * point. The random test is one-sided: reporting a distant shape is allowed, missing a close one
 * is not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/physics/capsule_reach.hpp"

namespace engine {
namespace {

// Gaps up to this size count as within reach: in the table below, 0.004 above the floor does and
// 0.01 does not.
constexpr float kSlack = 5e-3f;

// The default rotation is the identity, with w first.
ShapePlacement Box(const Vector3& centre, const Vector3& half, const Quaternion& rotation = {1, 0, 0, 0}) {
  ShapePlacement p;
  p.kind = ShapePlacement::Kind::Box;
  p.centre = centre;
  p.halfExtents = half;
  p.rotation = rotation;
  return p;
}

// halfSegment is half the straight core without the round caps, and stays 0 for a sphere.
ShapePlacement Round(ShapePlacement::Kind kind, const Vector3& centre, float radius, float halfSegment = 0,
                     const Quaternion& rotation = {1, 0, 0, 0}) {
  ShapePlacement p;
  p.kind = kind;
  p.centre = centre;
  p.radius = radius;
  p.halfSegment = halfSegment;
  p.rotation = rotation;
  return p;
}

// A standing baby-sized capsule whose lowest point is at `bottom`.
CapsuleSpan Standing(float x, float bottom, float z) {
  // The core runs from 0.3 to 0.7 above the bottom, so with the radius the capsule is 1 unit tall.
  return {{x, bottom + 0.3f, z}, {x, bottom + 0.7f, z}, 0.3f};
}

// The gap between the capsule moved by `delta` and the shape, from many points along its
// core: never less than the true gap by more than the spacing, so a gap found below the
// slack here is one the capsule really has.
float SampledGap(const CapsuleSpan& c, const Vector3& delta, const ShapePlacement& s) {
  float best = 1e9f;
  for (int i = 0; i <= 40; ++i)
    for (int j = 0; j <= 40; ++j) {
      // i picks a point along the core and j how far the move has gone. With a zero delta the j
      // steps just repeat the same point.
      const Vector3 p = glm::mix(c.a, c.b, static_cast<float>(i) / 40) + delta * (static_cast<float>(j) / 40);
      best = std::min(best, glm::length(p - s.ClosestPoint(p)) - c.radius);
    }
  return best;
}

// The turned box's corner reaches x = 0.707. A capsule at 1.2 with radius 0.3 begins at 0.9 and
// misses it; at 1.0 it begins at 0.7 and touches. The sphere passed on the way is 0.42 clear at
// the start, yet overlaps by 0.1 midway, so testing the start alone would miss it.
TEST(CapsuleReach, NamedPlacementsNearAndFar) {
  const ShapePlacement floor = Box({0, -0.5f, 0}, {30, 0.5f, 30});
  const Quaternion turned = glm::angleAxis(glm::radians(45.0f), Vector3(0, 1, 0));
  struct Case {
    const char* what;
    CapsuleSpan capsule;
    Vector3 delta;
    ShapePlacement shape;
    bool reach;
  };
  const Case cases[] = {
      {"resting a skin above the floor", Standing(0, 0.01f, 0), {0, 0, 0}, floor, false},
      {"within the slack of the floor", Standing(0, 0.004f, 0), {0, 0, 0}, floor, true},
      {"sunk into the floor", Standing(0, -0.02f, 0), {0, 0, 0}, floor, true},
      {"sliding sideways above the floor", Standing(0, 0.01f, 0), {0.2f, 0, 0}, floor, false},
      {"probing down onto the floor", Standing(0, 0.01f, 0), {0, -0.3f, 0}, floor, true},
      // The turned box's corner points at the capsule.
      {"beside a turned box's corner", Standing(1.2f, 0, 0), {0, 0, 0}, Box({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, turned),
       false},
      {"touching a turned box's corner", Standing(1.0f, 0, 0), {0, 0, 0}, Box({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, turned),
       true},
      {"walking into a turned box", Standing(1.2f, 0, 0), {-0.2f, 0, 0}, Box({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, turned),
       true},
      {"a sphere just out of reach", Standing(0, 0, 0), {0, 0, 0}, Round(ShapePlacement::Kind::Sphere, {0.9f, 0.5f, 0}, 0.5f),
       false},
      {"a sphere touching", Standing(0, 0, 0), {0, 0, 0}, Round(ShapePlacement::Kind::Sphere, {0.8f, 0.5f, 0}, 0.5f), true},
      {"a sphere passed on the way", Standing(0, 0, 0), {2, 0, 0}, Round(ShapePlacement::Kind::Sphere, {1, 0.5f, 0.7f}, 0.5f),
       true},
      {"a lying capsule's end", Standing(0, 0, 0), {0, 0, 0},
       Round(ShapePlacement::Kind::Capsule, {1.3f, 0.5f, 0}, 0.2f, 0.8f, glm::angleAxis(glm::radians(90.0f), Vector3(0, 0, 1))),
       true},
  };
  for (const Case& c : cases) {
    // A zero delta selects the standing query, so one table covers both functions.
    const bool got = c.delta == Vector3(0.0f) ? CapsuleMayReach(c.capsule, c.shape, kSlack)
                                              : SweptCapsuleMayReach(c.capsule, c.delta, c.shape, kSlack);
    EXPECT_EQ(got, c.reach) << c.what;
  }
}

// What matters most: a shape the capsule comes within the slack of is never left out.
TEST(CapsuleReach, NeverLeavesOutAShapeWithinTheSlack) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-1, 1), size(0.05f, 1.2f);
  auto rotation = [&] { return glm::normalize(Quaternion(u(rng), u(rng), u(rng), u(rng))); };
  int near = 0, left = 0;
  for (int i = 0; i < 3000; ++i) {
    const Vector3 axis = glm::normalize(Vector3(u(rng), u(rng), u(rng)));
    const Vector3 mid(u(rng), u(rng), u(rng));
    // The two ends draw separate lengths, so mid is usually not the middle of the core.
    const CapsuleSpan capsule{mid - axis * size(rng) * 0.5f, mid + axis * size(rng) * 0.5f, size(rng) * 0.5f};
    // Odd cases move and even ones stand still. Together with the choice by i % 3 below, six cases
    // in a row cover each shape both ways.
    const Vector3 delta = i % 2 ? Vector3(u(rng), u(rng), u(rng)) * 0.5f : Vector3(0.0f);
    const Vector3 centre = mid + Vector3(u(rng), u(rng), u(rng)) * 2.0f;
    ShapePlacement shape;
    switch (i % 3) {
      case 0: shape = Box(centre, {size(rng), size(rng), size(rng)}, rotation()); break;
      case 1: shape = Round(ShapePlacement::Kind::Sphere, centre, size(rng)); break;
      default: shape = Round(ShapePlacement::Kind::Capsule, centre, size(rng) * 0.5f, size(rng), rotation()); break;
    }
    // Reads as (i % 2) * 2, so capsules lie along axis 0 when standing still is tested and along
    // axis 2 when moving is. The other shapes use axis 1.
    shape.axis = i % 3 == 2 ? i % 2 * 2 : 1;
    const bool reach = i % 2 ? SweptCapsuleMayReach(capsule, delta, shape, kSlack) : CapsuleMayReach(capsule, shape, kSlack);
    if (SampledGap(capsule, delta, shape) <= kSlack) {
      ++near;
      EXPECT_TRUE(reach) << "case " << i << " left out a shape within the slack";
    } else if (!reach) {
      // Counts the shapes that were ruled out, to show that the quick test does not simply answer
      // yes to everything.
      ++left;
    }
  }
  // The draw holds both kinds, so neither answer is the only one given.
  EXPECT_GT(near, 300);
  EXPECT_GT(left, 300);
}

}  // namespace
}  // namespace engine
