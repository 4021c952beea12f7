#pragma once
// The collider shapes of one region of the world, gathered with a single broadphase query,
// for many rays that stay inside that region (a cone of vision's sweep). A ray that stays
// inside the region gets the answer Physics::Raycast would give, without a broadphase
// walk of its own. The buffer is kept between gathers.
#include <vector>

#include "engine/math/bounds.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics.hpp"

namespace engine {

class NearbyShapes {
 public:
  // Replaces the list with the colliders on `layerMask` whose bounds touch `region`.
  void Gather(const Bounds& region, int layerMask = Physics::kDefaultRaycastLayers,
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Nearest gathered collider along the ray; a collider the ray starts inside is not hit.
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) const;

  std::size_t size() const { return shapes_.size(); }
  void Reserve(std::size_t n) { shapes_.reserve(n); }

 private:
  struct Entry {
    ShapePlacement placement;
    Vector3 centre{0.0f};  // of the bounding sphere, for a cheap reject
    float radius2 = 0;
    Collider* collider = nullptr;
  };
  std::vector<Entry> shapes_;
};

}  // namespace engine
