// Character joints: two bodies stay together at the anchor, the cone of swing and the twist
// limit hold, and the joint goes away with either body and comes back with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/character_joint.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

// A rod one unit long along Y, its centre at `at`.
Rigidbody* MakeRod(const char* name, const Vector3& at, float mass = 1.0f) {
  GameObject* go = GameObject::Create(name);
  go->transform().set_position(at);
  auto* capsule = go->AddComponent<CapsuleCollider>();
  capsule->radius = 0.1f;
  capsule->height = 1.0f;
  auto* body = go->AddComponent<Rigidbody>();
  body->mass = mass;
  body->angularDrag = 0;
  return body;
}

// Joins `lower` below `upper`: the anchor is the top end of the lower rod.
CharacterJoint* Join(Rigidbody* lower, Rigidbody* upper, float swing = 45, float twist = 20) {
  auto* joint = lower->gameObject().AddComponent<CharacterJoint>();
  joint->connectedBody.reset(upper);
  joint->anchor = {0, 0.5f, 0};
  joint->swingLimit = swing;
  joint->twistLimit = twist;
  return joint;
}

float AnchorGap(const CharacterJoint& j) { return glm::length(j.WorldAnchor() - j.ConnectedWorldAnchor()); }

// Swing: how far the lower rod's axis tilts from the upper's; twist: its turn about it.
float SwingDegrees(const Rigidbody& lower, const Rigidbody& upper) {
  return math::Angle(upper.transform().up(), lower.transform().up());
}
float TwistDegrees(const Rigidbody& lower, const Rigidbody& upper) {
  const Quaternion rel = glm::inverse(upper.transform().rotation()) * lower.transform().rotation();
  return std::abs(2.0f * std::atan2(rel.y, rel.w)) * math::kRad2Deg;
}

TEST(CharacterJoint, JoinedBodiesFallTogetherAndKeepTheirAnchorDistance) {
  TestEngine t;
  Rigidbody* upper = MakeRod("Upper", {0, 10, 0}, 3.0f);
  Rigidbody* lower = MakeRod("Lower", {0, 9, 0}, 1.0f);
  CharacterJoint* joint = Join(lower, upper, 60, 30);
  // Thrown sideways: free, it would end up a metre and a half away from the other.
  t.Frames(2);  // up to the first fixed step
  ASSERT_TRUE(joint->connected());
  lower->set_velocity({3, 0, 0});
  float widest = 0, gap = 0;
  for (int i = 0; i < 30; ++i) {
    t.Frames(1);
    widest = std::max(widest, glm::length(lower->transform().position() - upper->transform().position()));
    gap = std::max(gap, AnchorGap(*joint));
  }
  EXPECT_LT(gap, 0.03f) << "the anchor points stay together";
  EXPECT_LT(widest, 1.03f) << "centres a rod's length apart at most";
  EXPECT_LT(upper->transform().position().y, 9.0f) << "both fall";
  EXPECT_GT(upper->transform().position().x, 0.1f) << "the thrown rod drags the other along";
}

TEST(CharacterJoint, SwingAndTwistLimitsHoldRoughly) {
  struct Case {
    const char* what;
    float swing, twist;
    Vector3 velocity, spin;  // given to the hanging rod
    bool measureSwing;
  };
  const Case cases[] = {
      {"swing within 20 degrees", 20, 10, {3, 0, 0}, {0, 0, 0}, true},
      {"swing within 50 degrees", 50, 10, {0, 0, -3}, {0, 0, 0}, true},
      {"twist within 15 degrees", 30, 15, {0, 0, 0}, {0, 6, 0}, false},
      {"twist within 40 degrees", 30, 40, {0, 0, 0}, {0, 6, 0}, false},
  };
  for (const Case& c : cases) {
    TestEngine t;
    Rigidbody* upper = MakeRod("Upper", {0, 10, 0});
    upper->isKinematic = true;
    Rigidbody* lower = MakeRod("Lower", {0, 9, 0});
    CharacterJoint* joint = Join(lower, upper, c.swing, c.twist);
    t.Frames(2);
    ASSERT_TRUE(joint->connected()) << c.what;
    lower->set_velocity(c.velocity);
    lower->set_angularVelocity(c.spin);
    float most = 0, gap = 0;
    for (int i = 0; i < 90; ++i) {
      t.Frames(1);
      most = std::max(most, c.measureSwing ? SwingDegrees(*lower, *upper) : TwistDegrees(*lower, *upper));
      gap = std::max(gap, AnchorGap(*joint));
    }
    // A limit acts once it is passed: allow what one step of the motion carries past it.
    const float limit = c.measureSwing ? c.swing : c.twist;
    EXPECT_LT(most, limit + 8) << c.what;
    EXPECT_GT(most, limit - 8) << c.what << ": moved as far as the limit lets it";
    EXPECT_LT(gap, 0.05f) << c.what;
  }
}

// The lower rod, hanging from a fixed one, falls away once the joint is gone.
struct Hanging {
  Hanging() {
    upper = MakeRod("Upper", {0, 10, 0});
    upper->isKinematic = true;
    lower = MakeRod("Lower", {0, 9, 0});
    joint = Join(lower, upper);
    t.Frames(2);
    EXPECT_TRUE(joint->connected());
  }
  bool Holds() {
    t.Frames(30);
    return lower->transform().position().y > 8.5f;
  }
  TestEngine t;
  Rigidbody* upper = nullptr;
  Rigidbody* lower = nullptr;
  CharacterJoint* joint = nullptr;
};

TEST(CharacterJoint, GoesWithEitherBodyAndComesBackWithIt) {
  {
    Hanging h;
    EXPECT_TRUE(h.Holds());
    h.upper->set_enabled(false);
    EXPECT_FALSE(h.joint->connected()) << "the connected body left the simulation";
    EXPECT_FALSE(h.Holds());
    h.upper->set_enabled(true);
    h.lower->transform().set_position({0, 9, 0});
    h.lower->set_velocity({0, 0, 0});
    h.t.Frames(2);
    EXPECT_TRUE(h.joint->connected()) << "made again once both are back";
    EXPECT_TRUE(h.Holds());
  }
  {
    Hanging h;
    h.lower->set_enabled(false);
    EXPECT_FALSE(h.joint->connected()) << "its own body left";
  }
  {
    Hanging h;
    Destroy(&h.upper->gameObject());
    EXPECT_FALSE(h.Holds()) << "the connected body was destroyed";
    EXPECT_FALSE(h.joint->connected());
  }
  {
    Hanging h;
    h.joint->set_enabled(false);
    EXPECT_FALSE(h.joint->connected());
    EXPECT_FALSE(h.Holds()) << "a switched-off joint holds nothing";
  }
  {
    Hanging h;
    Destroy(&h.lower->gameObject());
    h.t.Frames(2);
    EXPECT_TRUE(h.upper->transform().position().y == 10.0f) << "the world steps on without the joint";
  }
}

}  // namespace
}  // namespace engine
