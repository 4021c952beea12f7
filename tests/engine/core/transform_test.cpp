#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, YawConventionAndEulerRoundTrip) {
  ExpectNear(math::Euler(0, 90, 0) * math::kForward, {1, 0, 0});
  ExpectNear(math::Euler(0, 0, 0) * math::kForward, {0, 0, 1});
  ExpectNear(math::YawDirection(90), {1, 0, 0});
  // Z, then X, then Y: rolling first then pitching keeps a pitched forward under the yaw.
  ExpectNear(math::Euler(90, 0, 0) * math::kForward, {0, -1, 0});
  const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 135, 350}, {300, 10, 0}};
  for (const Vector3& e : cases) {
    const Vector3 back = math::ToEuler(math::Euler(e));
    // Compares rotations and not the angle triples, because different triples can mean the same
    // rotation: a pitch of 300 equals one of -60.
    EXPECT_LT(math::Angle(math::Euler(back), math::Euler(e)), 0.01f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Transform, ParentingKeepsOrResetsWorldPlacement) {
  TestEngine t;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  parent->transform().set_position({10, 0, 0});
  parent->transform().set_rotation(math::Euler(0, 90, 0));
  child->transform().set_position({1, 2, 3});

  child->transform().SetParent(&parent->transform(), true);
  // The world position stays, so the local one has to change. The offset from the parent is (-9,
  // 2, 3); undoing the 90 degree yaw gives local (-3, 2, -9).
  ExpectNear(child->transform().position(), {1, 2, 3});
  ExpectNear(parent->transform().InverseTransformPoint({1, 2, 3}), child->transform().localPosition());

  child->transform().SetParent(nullptr);
  // Detaching first puts the child back at (1, 2, 3) with no parent. Attaching with false then
  // keeps those numbers as local ones, and the child moves in the world.
  child->transform().SetParent(&parent->transform(), false);
  ExpectNear(child->transform().localPosition(), {1, 2, 3});
  // Local +X of a parent turned 90 degrees is world -Z.
  ExpectNear(child->transform().position(), {10 + 3, 2, -1});
  EXPECT_EQ(parent->transform().childCount(), 1);
  EXPECT_EQ(parent->transform().Find("child"), &child->transform());
}

// A rig posed in one batch: every bone lands where a set per bone would put it, each moved
// subtree changes version once, and a second batch with the same pose changes nothing.
TEST(Transform, APoseWrittenInOneBatchMarksEachBoneOnce) {
  TestEngine t;
  Transform* bones[3];
  for (int i = 0; i < 3; ++i) {
    bones[i] = &GameObject::Create(fmt::format("bone{}", i))->transform();
    if (i > 0) bones[i]->SetParent(bones[i - 1], false);
  }
  const Vector3 positions[3] = {{0, 1, 0}, {0, 0, 1}, {0, 0, 1}};
  const Quaternion turn = math::Euler(0, 90, 0);
  std::uint64_t before[3];
  for (int i = 0; i < 3; ++i) before[i] = bones[i]->version();
  const std::uint64_t batch = Transform::BeginBatch();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(bones[i]->SetLocalPoseIn(batch, positions[i], turn)) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bones[i]->version(), before[i] + 1) << "bone " << i << " is marked once";
  // Each bone turned 90 degrees about Y: +Z of the first is world +X, of the second -Z.
  ExpectNear(bones[1]->position(), {1, 1, 0});
  ExpectNear(bones[2]->position(), {1, 1, -1});

  const std::uint64_t global = Transform::globalVersion();
  const std::uint64_t again = Transform::BeginBatch();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(bones[i]->SetLocalPoseIn(again, positions[i], turn)) << i;
  EXPECT_EQ(Transform::globalVersion(), global) << "an unchanged pose keeps every cache valid";

  // Only the last bone moves: its parents keep their versions.
  const std::uint64_t last = Transform::BeginBatch();
  EXPECT_TRUE(bones[2]->SetLocalPoseIn(last, {0, 0, 2}, turn));
  EXPECT_EQ(bones[0]->version(), before[0] + 1);
  EXPECT_EQ(bones[2]->version(), before[2] + 2);
  ExpectNear(bones[2]->position(), {1, 1, -2});
}

TEST(Transform, LookAtAndRotateAboutWorldAxes) {
  TestEngine t;
  GameObject* go = GameObject::Create("eye");
  go->transform().LookAt({0, 0, -5});
  ExpectNear(go->transform().forward(), {0, 0, -1});
  // The target's height of 10 is ignored, so forward comes out level as +X rather than tilted up.
  go->transform().LookAtHorizontal({5, 10, 0});
  ExpectNear(go->transform().forward(), {1, 0, 0});
  // Clears the turn left by the previous step, which already faced +X and would hide a Rotate that
  // did nothing.
  go->transform().set_rotation(math::Identity());
  go->transform().Rotate({0, 90, 0}, Space::World);
  ExpectNear(go->transform().forward(), {1, 0, 0});
  ExpectNear(go->transform().TransformDirection({0, 0, 1}), {1, 0, 0});
}

}  // namespace
}  // namespace engine
