#pragma once
// The collider shapes of one region of the world, gathered with a single broadphase query,
// for many rays from one origin that stay inside that region (a cone of vision's sweep).
// Such a ray gets the answer Physics::Raycast would give, without a broadphase walk of its
// own: the shapes are sorted by how near to the origin they can reach, so a ray stops
// looking once the rest lie beyond its nearest hit, and each box keeps the origin already
// turned into its own frame. The buffer is kept between gathers.
#include <vector>

#include "engine/math/bounds.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics.hpp"

namespace engine {

class NearbyShapes {
 public:
  // Room for the shapes around a cone in a furnished room, so a sweep that meets more of
  // them than the last one does not allocate.
  static constexpr std::size_t kReservedShapes = 64;
  NearbyShapes();
  // Replaces the list with the colliders on `layerMask` whose bounds touch `region`, for
  // rays from `origin`.
  void Gather(const Bounds& region, const Vector3& origin, int layerMask = Physics::kDefaultRaycastLayers,
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Drops the shapes that no horizontal ray from the origin with a yaw (degrees, 0 along
  // +Z, 90 along +X) between `fromYaw` and `toYaw` can meet: the rays of a flat fan.
  void KeepInsideFan(float fromYaw, float toYaw);
  // Nearest gathered collider along the ray from the origin; a collider the ray starts
  // inside is not hit.
  bool Raycast(const Vector3& direction, RaycastHit& hit, float maxDistance) const;

  const Vector3& origin() const { return origin_; }
  std::size_t size() const { return shapes_.size(); }

 private:
  // What every ray looks at, packed apart from the exact shapes it rarely needs.
  struct Near {
    Vector3 toCentre{0.0f};  // of the bounding sphere, from the origin
    float radius2 = 0;
    float reach = 0;         // nearest the shape can come to the origin
    float planarRadius = 0;  // of the shape's shadow on the ground plane, around its centre
  };
  struct Entry {
    ShapePlacement placement;
    glm::mat3 toLocal{1.0f};    // box: world directions into the box's frame
    Vector3 localOrigin{0.0f};  // box: the origin in the box's frame
    Collider* collider = nullptr;
  };
  void Reorder();  // keeps the entries order_ lists, in that order
  std::vector<Near> near_, sortedNear_;
  std::vector<Entry> shapes_, sortedShapes_;
  std::vector<std::size_t> order_;
  Vector3 origin_{0.0f};
};

}  // namespace engine
