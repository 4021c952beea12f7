#pragma once
// Keyframe clips: local rotations and positions per named bone, sampled at a time.
#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/field_io.hpp"
#include "engine/math/math.hpp"

namespace engine {

// Content writes a key as [time, x, y, z]: Euler degrees for rotations, units for positions.
struct RotationKey {
  float time = 0;
  Quaternion rotation{1, 0, 0, 0};
};
struct PositionKey {
  float time = 0;
  Vector3 position{0.0f};
};

// The keys of one bone, each list sorted by time. Either list may be empty.
struct BoneTrack {
  std::string bone;
  std::vector<RotationKey> rotation;
  std::vector<PositionKey> position;
};

// {"type": "AnimationClip", "loop": true, "length": 1.0, "tracks": [{"bone": "Hips",
// "rotation": [[0, 10, 0, 0], ...], "position": [[0, 0, 0.3, 0], ...]}]}. Without "length"
// the clip lasts until its last key. A looping clip wraps; a one-shot clip holds its last key.
class AnimationClip final : public Asset {
 public:
  std::vector<BoneTrack> tracks;
  bool loop = true;
  float length = 0;

  void OnEnable() override;

  // Clip time at `seconds` of play: wrapped when looping, clamped otherwise.
  float ClipTime(float seconds) const;

  // Interpolated value of a track at clip time `t` (slerp for rotations); false when the
  // track has no keys of that kind.
  static bool SampleRotation(const BoneTrack& track, float t, Quaternion& out);
  static bool SamplePosition(const BoneTrack& track, float t, Vector3& out);
};

template <>
struct FieldIO<RotationKey> {
  static void Read(const nlohmann::json& j, RotationKey& out, LoadContext& ctx);
};
template <>
struct FieldIO<PositionKey> {
  static void Read(const nlohmann::json& j, PositionKey& out, LoadContext& ctx);
};
template <>
struct FieldIO<BoneTrack> {
  static void Read(const nlohmann::json& j, BoneTrack& out, LoadContext& ctx);
};

}  // namespace engine
