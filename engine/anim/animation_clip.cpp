/*
 * Loads keyframe tracks from JSON and samples them at a moment in time. The track reader goes
 * through the key readers and then rejects key times that do not strictly increase; sampling
 * depends on that order for its binary search and for a non-zero gap between neighbouring keys.
 * OnEnable settles the clip's length, ClipTime uses it to turn seconds of play into a time within
 * the clip, and that time is what the two Sample functions take.
 */
#include "engine/anim/animation_clip.hpp"

#include <algorithm>

namespace engine {

using nlohmann::json;

namespace {

// [time, a, b, c]; returns the three values.
Vector3 ReadKey(const json& j, float& time, LoadContext& ctx) {
  if (!j.is_array() || j.size() != 4)
    ctx.Fail(fmt::format("expected a key [time, x, y, z], found {}", DescribeJson(j)));
  float v[4];
  for (std::size_t i = 0; i < 4; ++i) {
    LoadContext::Step s(ctx, i);
    v[i] = ReadNumber(j[i], ctx);
  }
  if (v[0] < 0) ctx.Fail(fmt::format("a key's time must not be negative, found {}", v[0]));
  time = v[0];
  return {v[1], v[2], v[3]};
}

template <class Key>
void CheckSorted(const std::vector<Key>& keys, LoadContext& ctx) {
  // Equal times are rejected too, since Fraction divides by the gap between two neighbouring keys.
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (keys[i].time <= keys[i - 1].time) {
      LoadContext::Step s(ctx, i);
      ctx.Fail(fmt::format("key times must increase: {} follows {}", keys[i].time, keys[i - 1].time));
    }
}

// Index of the last key at or before t (keys sorted, non-empty).
template <class Key>
std::size_t KeyBefore(const std::vector<Key>& keys, float t) {
  // upper_bound finds the first key later than t, and the one before it is wanted. With keys at 0,
  // 0.5 and 1, both t = 0.5 and t = 0.7 give index 1; a t before the first key gives 0.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}

template <class Key>
float Fraction(const Key& a, const Key& b, float t) {
  // With keys at 1 and 3, t = 1.5 gives 0.25.
  return math::Clamp01((t - a.time) / (b.time - a.time));
}

}  // namespace

void FieldIO<RotationKey>::Read(const json& j, RotationKey& out, LoadContext& ctx) {
  const Vector3 e = ReadKey(j, out.time, ctx);
  // Converted once at load, so sampling works on quaternions directly.
  out.rotation = math::Euler(e);
}

void FieldIO<PositionKey>::Read(const json& j, PositionKey& out, LoadContext& ctx) {
  out.position = ReadKey(j, out.time, ctx);
}

void FieldIO<BoneTrack>::Read(const json& j, BoneTrack& out, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail(fmt::format("expected a track {{\"bone\", \"rotation\", \"position\"}}, found {}", DescribeJson(j)));
  // Clears earlier contents, so a list missing from the JSON ends up empty.
  out = BoneTrack{};
  for (auto& [key, value] : j.items()) {
    LoadContext::Step s(ctx, key);
    if (key == "bone") {
      ReadField(value, out.bone, ctx);
    } else if (key == "rotation") {
      ReadField(value, out.rotation, ctx);
      CheckSorted(out.rotation, ctx);
    } else if (key == "position") {
      ReadField(value, out.position, ctx);
      CheckSorted(out.position, ctx);
    } else {
      ctx.Fail(fmt::format("unknown key \"{}\" of a track; expected \"bone\", \"rotation\" or \"position\"", key));
    }
  }
  // Checked after the loop because the keys of the object may come in any order.
  if (out.bone.empty()) ctx.Fail("a track needs a \"bone\" name");
}

void AnimationClip::OnEnable() {
  // A positive length from content wins, even if it is shorter than the keys. Otherwise the latest
  // key of any track decides: last keys at 0.8 and 1.2 give 1.2. A clip without keys keeps its
  // length, which ClipTime handles.
  if (length > 0) return;
  for (const BoneTrack& t : tracks) {
    if (!t.rotation.empty()) length = std::max(length, t.rotation.back().time);
    if (!t.position.empty()) length = std::max(length, t.position.back().time);
  }
}

float AnimationClip::ClipTime(float seconds) const {
  if (length <= 0) return 0;
  // With a length of 2, 5 seconds of play gives 1 when looping and 2 when not.
  if (loop) return math::Repeat(seconds, length);
  return seconds < 0 ? 0 : (seconds > length ? length : seconds);
}

bool AnimationClip::SampleRotation(const BoneTrack& track, float t, Quaternion& out) {
  const auto& keys = track.rotation;
  // On false, out is left untouched, so the caller's value (the animator's rest pose) stands.
  if (keys.empty()) return false;
  const std::size_t i = KeyBefore(keys, t);
  // Covers a time before the first key, exactly on a key, and past the last one. Nothing blends
  // from the last key back to the first, so a looping clip is seamless only if those two match.
  if (i + 1 >= keys.size() || t <= keys[i].time) {
    out = keys[i].rotation;
    return true;
  }
  Quaternion b = keys[i + 1].rotation;
  if (glm::dot(keys[i].rotation, b) < 0) b = -b;  // the short way round
  out = glm::normalize(glm::slerp(keys[i].rotation, b, Fraction(keys[i], keys[i + 1], t)));
  return true;
}

bool AnimationClip::SamplePosition(const BoneTrack& track, float t, Vector3& out) {
  const auto& keys = track.position;
  if (keys.empty()) return false;
  const std::size_t i = KeyBefore(keys, t);
  if (i + 1 >= keys.size() || t <= keys[i].time) {
    out = keys[i].position;
    return true;
  }
  out = glm::mix(keys[i].position, keys[i + 1].position, Fraction(keys[i], keys[i + 1], t));
  return true;
}

ENGINE_REFLECT(AnimationClip, "AnimationClip") {
  type.base<Asset>().ENGINE_FIELD(tracks).ENGINE_FIELD(loop).ENGINE_FIELD(length);
}

}  // namespace engine
