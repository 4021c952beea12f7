#include <gtest/gtest.h>

#include "game/setpieces/interactable_object.hpp"

namespace {

using engine::Vector3;

TEST(ThrowForce, GrowsWithTheDistanceAndKeepsAFixedLift) {
  struct Case {
    Vector3 from, to;
    Vector3 expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 2}, {0, 2, 20}},
      {{0, 0, 0}, {0, 0, 4}, {0, 2, 40}},  // twice the distance, twice the push
      {{1, 1, 1}, {1, 1, 1}, {0, 2, 0}},   // on the spot: the lift alone
      {{0, 2, 0}, {3, 0, -4}, {30, -18, -40}},
  };
  for (const Case& c : cases) {
    const Vector3 f = InteractableObject::ThrowForce(c.from, c.to, 10, 2);
    EXPECT_NEAR(glm::length(f - c.expected), 0.0f, 1e-4f) << c.to.x << "," << c.to.y << "," << c.to.z;
  }
}

}  // namespace
