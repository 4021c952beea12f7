#pragma once
// A flat circular sector on its object's XZ plane, facing up, opening along +Z: the shape
// of a cone of vision drawn on the floor. Each ray's length can be cut short (by walls)
// through SetDistances; the mesh is rebuilt in place with no allocation once sized.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

// Fills `mesh` with a fan of `rays` (>= 2) edges spanning `angle` degrees; distances[i]
// (when given, one per ray) replaces `radius` for ray i.
void BuildSector(Mesh& mesh, float angle, float radius, int rays, const std::vector<float>* distances = nullptr);

class SectorMesh : public Component {
 public:
  float angle = 90.0f;
  float radius = 4.0f;
  int rays = 24;

  void Awake() override;
  void Rebuild();
  void SetDistances(const std::vector<float>& distances);
  // True when the floor point (world) lies inside the full-radius sector.
  bool Contains(const Vector3& world) const;

 private:
  std::vector<float> distances_;
};

}  // namespace engine
