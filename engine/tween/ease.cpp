/*
 * Computes easing curves as plain functions of t and picks one from a table indexed by the enum's
 * number. Evaluate settles both ends itself and calls the curve only in between. GetEaseFunction
 * hands out the raw curve, whose caller must keep t within 0 to 1: past 1, for instance, InCirc
 * takes the root of a negative number.
 */
#include "engine/tween/ease.hpp"

#include <cmath>

#include "engine/core/reflect.hpp"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;             // about 10 % overshoot
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;  // period 0.3
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float Linear(float t) { return t; }

float InSine(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
float OutSine(float t) { return std::sin(t * kPi / 2.0f); }
float InOutSine(float t) { return -(std::cos(kPi * t) - 1.0f) / 2.0f; }

// Polynomials of degree n share one shape: in is t^n, out mirrors it, in-out joins both halves.
template <int N>
float InPow(float t) {
  float r = t;
  // Multiplies N - 1 times: for N = 3 and t = 0.5, r goes 0.5, 0.25, 0.125.
  for (int i = 1; i < N; ++i) r *= t;
  return r;
}
template <int N>
float OutPow(float t) {
  return 1.0f - InPow<N>(1.0f - t);
}
template <int N>
float InOutPow(float t) {
  // For N = 2, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875; the halves
  // meet at 0.5.
  return t < 0.5f ? InPow<N>(2.0f * t) / 2.0f : 1.0f - InPow<N>(2.0f - 2.0f * t) / 2.0f;
}

// At t = 0 the power is still 2^-10, about 0.001, so the start is pinned to zero.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float InOutExpo(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}

float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float OutCirc(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float InOutCirc(float t) {
  return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                  : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
}

float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
// Passes 1 before settling: t = 0.5 gives about 1.088, so users of the value must accept results
// outside 0 to 1.
float OutBack(float t) {
  const float u = t - 1.0f;
  return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
  const float c = kBackInOut;
  return t < 0.5f ? (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                  : ((2.0f * t - 2.0f) * (2.0f * t - 2.0f) * ((c + 1.0f) * (2.0f * t - 2.0f) + c) + 2.0f) / 2.0f;
}

float InElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
}
float OutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  // At t = 0.1 this is 0.5 times sin(pi / 6), plus 1, which makes 1.25; the power then shrinks the
  // swing as t grows.
  return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
}
float InOutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  const float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
  return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                  : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
}

// Four arcs of one parabola, each shifted to its own centre and raised to its lowest point. They
// must meet: at t = 1 / d the first gives n / (d * d) = 1, and the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
  return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

// Indexed by the ease number; Unset stands for the default.
constexpr EaseFunction kEases[kEaseCount] = {
    OutPow<2>,
    Linear,
    InSine, OutSine, InOutSine,
    InPow<2>, OutPow<2>, InOutPow<2>,
    InPow<3>, OutPow<3>, InOutPow<3>,
    InPow<4>, OutPow<4>, InOutPow<4>,
    InPow<5>, OutPow<5>, InOutPow<5>,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

}  // namespace

// An Ease cast from a stored number can hold any 32-bit value, so the test is on the integer.
// Unset counts as valid.
bool IsValidEase(Ease ease) {
  const int n = static_cast<int>(ease);
  return n >= 0 && n < kEaseCount;
}

EaseFunction GetEaseFunction(Ease ease) {
  return IsValidEase(ease) ? kEases[static_cast<int>(ease)] : kEases[static_cast<int>(kDefaultEase)];
}

float Evaluate(Ease ease, float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return GetEaseFunction(ease)(t);
}

// These numbers are written out by hand and must agree with the enum; a new curve needs an entry
// here, in the enum and at the same index in kEases.
ENGINE_REFLECT_ENUM(Ease, {
    {"Unset", 0},        {"Linear", 1},       {"InSine", 2},       {"OutSine", 3},
    {"InOutSine", 4},    {"InQuad", 5},       {"OutQuad", 6},      {"InOutQuad", 7},
    {"InCubic", 8},      {"OutCubic", 9},     {"InOutCubic", 10},  {"InQuart", 11},
    {"OutQuart", 12},    {"InOutQuart", 13},  {"InQuint", 14},     {"OutQuint", 15},
    {"InOutQuint", 16},  {"InExpo", 17},      {"OutExpo", 18},     {"InOutExpo", 19},
    {"InCirc", 20},      {"OutCirc", 21},     {"InOutCirc", 22},   {"InBack", 23},
    {"OutBack", 24},     {"InOutBack", 25},   {"InElastic", 26},   {"OutElastic", 27},
    {"InOutElastic", 28}, {"InBounce", 29},   {"OutBounce", 30},   {"InOutBounce", 31},
});

}  // namespace engine
