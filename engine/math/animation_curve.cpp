/*
 * Builds, edits and samples keyframe curves. One rule is shared: keys_ stays in time order. The
 * constructor sorts, AddKey inserts at the sorted place, and Evaluate relies on that order to find
 * the two keys around a time by binary search, then blends their values and tangents.
 */
#include "engine/math/animation_curve.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool EarlierTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // A stable sort leaves keys with equal times in the order given; unlike AddKey, the constructor
  // lets such duplicates in.
  std::stable_sort(keys_.begin(), keys_.end(), EarlierTime);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // Written so a NaN time also takes the first key's value, never a search past the end.
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`; the clamps above keep it inside (0, size).
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  // The search leaves k0.time <= time < k1.time, so dt is above zero even among duplicate times.
  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes, so dt scales them to the 0 to 1 range of s. Linear(0, 0, 2, 4) has slope
  // 2; at time 1, s is 0.5 and the terms are 0 + 0.5 + 2 - 0.5 = 2.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierTime);
  if (at != keys_.end() && at->time == key.time) return -1;
  const auto index = at - keys_.begin();  // before the insert, which may move the storage
  keys_.insert(at, key);
  return static_cast<int>(index);
}

std::string AnimationCurve::ToString() const {
  if (keys_.empty()) return "AnimationCurve(0 keys)";
  return fmt::format("AnimationCurve({} key{}, {} to {})", keys_.size(), keys_.size() == 1 ? "" : "s",
                     keys_.front().time, keys_.back().time);
}

}  // namespace engine
