#include "engine/tween/ease.hpp"

#include <gtest/gtest.h>

#include "engine/core/reflect.hpp"

namespace engine {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int n = 0; n < kEaseCount; ++n) {
    const Ease e = static_cast<Ease>(n);
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << "ease " << n;
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << "ease " << n;
    // The raw curves meet their end points too, not only the clamped evaluation.
    EXPECT_NEAR(GetEaseFunction(e)(0.0f), 0.0f, 1e-5f) << "ease " << n;
    EXPECT_NEAR(GetEaseFunction(e)(1.0f), 1.0f, 1e-5f) << "ease " << n;
  }
}

TEST(Ease, KnownValuesByNumber) {
  struct Case {
    int number;
    float t;
    float expected;
  };
  // Numbers as tuning assets store them; values worked out by hand from each curve's formula.
  const Case cases[] = {
      {0, 0.5f, 0.75f},            // unset: the default, out-quadratic
      {1, 0.25f, 0.25f},           // linear
      {2, 0.5f, 0.2928932f},       // in sine: 1 - cos(pi/4)
      {3, 0.5f, 0.7071068f},       // out sine: sin(pi/4)
      {4, 0.25f, 0.1464466f},      // in-out sine: (1 - cos(pi/4)) / 2
      {5, 0.5f, 0.25f},            // in quad
      {6, 0.5f, 0.75f},            // out quad
      {7, 0.25f, 0.125f},          // in-out quad
      {7, 0.75f, 0.875f},
      {8, 0.5f, 0.125f},           // in cubic
      {9, 0.5f, 0.875f},           // out cubic
      {10, 0.25f, 0.0625f},        // in-out cubic
      {10, 0.5f, 0.5f},
      {10, 0.75f, 0.9375f},
      {11, 0.5f, 0.0625f},         // in quart
      {12, 0.5f, 0.9375f},         // out quart
      {13, 0.25f, 0.03125f},       // in-out quart
      {14, 0.5f, 0.03125f},        // in quint
      {15, 0.5f, 0.96875f},        // out quint
      {16, 0.75f, 0.984375f},      // in-out quint
      {17, 0.5f, 0.03125f},        // in expo: 2^-5
      {18, 0.5f, 0.96875f},        // out expo
      {19, 0.25f, 0.015625f},      // in-out expo: 2^-5 / 2
      {20, 0.5f, 0.1339746f},      // in circ: 1 - sqrt(0.75)
      {21, 0.5f, 0.8660254f},      // out circ
      {22, 0.25f, 0.0669873f},     // in-out circ
      {23, 0.5f, -0.0876975f},     // in back dips below zero
      {24, 0.5f, 1.0876975f},      // out back overshoots
      {25, 0.5f, 0.5f},            // in-out back
      {26, 0.5f, -0.015625f},      // in elastic
      {27, 0.5f, 1.015625f},       // out elastic
      {28, 0.5f, 0.5f},            // in-out elastic
      {29, 0.5f, 0.234375f},       // in bounce
      {30, 0.5f, 0.765625f},       // out bounce
      {30, 0.25f, 0.47265625f},
      {31, 0.25f, 0.1171875f},     // in-out bounce
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Evaluate(static_cast<Ease>(c.number), c.t), c.expected, 1e-5f)
        << "ease " << c.number << " at " << c.t;
}

TEST(Ease, NumbersAndNamesMatchForContent) {
  EXPECT_EQ(static_cast<int>(Ease::InOutCubic), 10);
  EXPECT_EQ(static_cast<int>(Ease::OutQuad), 6);
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  EXPECT_EQ(kEaseCount, 32);
  const auto* names = TypeRegistry::Get().EnumNames(typeid(Ease));
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->size(), static_cast<std::size_t>(kEaseCount));
  for (int n = 0; n < kEaseCount; ++n) EXPECT_EQ((*names)[static_cast<std::size_t>(n)].second, n);
  EXPECT_EQ((*names)[10].first, "InOutCubic");
  EXPECT_EQ((*names)[31].first, "InOutBounce");
}

TEST(Ease, NumbersOutsideTheListFallBackToTheDefault) {
  EXPECT_FALSE(IsValidEase(static_cast<Ease>(32)));
  EXPECT_FALSE(IsValidEase(static_cast<Ease>(-1)));
  EXPECT_EQ(GetEaseFunction(static_cast<Ease>(99)), GetEaseFunction(Ease::OutQuad));
}

}  // namespace
}  // namespace engine
