#pragma once
// Animation curves: keyframes joined by cubic Hermite segments, held flat at the first
// key's value before it and at the last key's value after it.
#include <string>
#include <vector>

namespace engine {

// Tangents are slopes (value per unit of time). An infinite tangent on either side of a
// segment makes it a step that holds the earlier key's value.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // An empty curve gives 0.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  // Inserts in time order; a key at a time already taken is refused and gives -1.
  int AddKey(const Keyframe& key);

  // Same keys in the same order, compared exactly.
  bool operator==(const AnimationCurve&) const = default;

  // "AnimationCurve(3 keys, 0 to 1.5)", or "AnimationCurve(0 keys)".
  std::string ToString() const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
