#include "engine/math/animation_curve.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/field_io.hpp"
#include "engine/core/load_context.hpp"

namespace engine {

namespace {
bool EarlierTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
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
  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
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

namespace {
Keyframe ReadKey(const nlohmann::json& j, LoadContext& ctx) {
  Keyframe k;
  if (j.is_array()) {
    if (j.size() != 2)
      ctx.Fail(fmt::format("expected a key as [time, value], found an array of {} elements", j.size()));
    {
      LoadContext::Step step(ctx, 0);
      k.time = ReadNumber(j[0], ctx);
    }
    LoadContext::Step step(ctx, 1);
    k.value = ReadNumber(j[1], ctx);
    return k;
  }
  if (!j.is_object())
    ctx.Fail(fmt::format("expected a key as [time, value] or {{\"time\", \"value\", \"inTangent\", \"outTangent\"}}, found {}",
                         DescribeJson(j)));
  for (const char* required : {"time", "value"})
    if (!j.contains(required)) ctx.Fail(fmt::format("the key has no \"{}\"; expected a number there", required));
  for (auto it = j.begin(); it != j.end(); ++it) {
    LoadContext::Step step(ctx, it.key());
    float* slot = it.key() == "time"         ? &k.time
                  : it.key() == "value"      ? &k.value
                  : it.key() == "inTangent"  ? &k.inTangent
                  : it.key() == "outTangent" ? &k.outTangent
                                             : nullptr;
    if (!slot) ctx.Fail("unknown key field; expected \"time\", \"value\", \"inTangent\" or \"outTangent\"");
    *slot = ReadNumber(it.value(), ctx);
  }
  return k;
}
}  // namespace

void FieldIO<AnimationCurve, void>::Read(const nlohmann::json& j, AnimationCurve& out, LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail(fmt::format("expected an animation curve as an array of keys, found {}", DescribeJson(j)));
  std::vector<Keyframe> keys;
  keys.reserve(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    LoadContext::Step step(ctx, i);
    keys.push_back(ReadKey(j[i], ctx));
    if (i > 0 && keys[i].time <= keys[i - 1].time)
      ctx.Fail(fmt::format("key time {} does not come after the previous key's time {}; expected rising times",
                           keys[i].time, keys[i - 1].time));
  }
  out = AnimationCurve(std::move(keys));
}

}  // namespace engine
