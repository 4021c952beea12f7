#pragma once
// A quick, conservative answer to "can this capsule come near that shape?", so that the
// character motor hands Bullet's exact tests only the shapes that may matter. It never says
// no to a shape within `slack` of the capsule; it may say yes to one a little farther.
#include "engine/math/math.hpp"
#include "engine/physics/collider.hpp"

namespace engine {

// The capsule is the segment from `a` to `b` widened by `radius`.
struct CapsuleSpan {
  Vector3 a{0.0f}, b{0.0f};
  float radius = 0;
};

// False only when every point of the capsule is farther than `slack` from `shape`.
bool CapsuleMayReach(const CapsuleSpan& capsule, const ShapePlacement& shape, float slack);
// The same for the whole path of the capsule moved by `delta`.
bool SweptCapsuleMayReach(const CapsuleSpan& capsule, const Vector3& delta, const ShapePlacement& shape, float slack);

}  // namespace engine
