#pragma once
// Ease curves, numbered in the order content files and tuning assets store them:
// 0 unset, 1 linear, then in, out and in-out of each family.
#include <cstdint>

namespace engine {

enum class Ease : std::int32_t {
  Unset = 0,
  Linear = 1,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
// What a new tween uses, and what Unset stands for.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

using EaseFunction = float (*)(float);

bool IsValidEase(Ease ease);
// The curve of an ease; Unset and numbers outside the list give the default curve.
EaseFunction GetEaseFunction(Ease ease);
// Eased position for t in [0, 1]; the end points are exact (0 gives 0, 1 gives 1).
float Evaluate(Ease ease, float t);

}  // namespace engine
