/*
 * Builds a fan mesh for a floor sector and answers point tests against it. Awake, SetDistances and
 * direct calls lead to Rebuild, which writes into the mesh owned by the object's MeshRenderer, or
 * does nothing without one. Changing angle, radius or rays takes effect in the mesh only at the
 * next Rebuild.
 */
#include "engine/render/sector_mesh.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace engine {

ENGINE_REFLECT(SectorMesh, "SectorMesh") {
  type.base<Component>()
      .ENGINE_FIELD(angle).range(0, 360)
      .ENGINE_FIELD(radius).range(0, 100)
      .ENGINE_FIELD(rays).range(1, 1024)
      .ENGINE_METHOD(Rebuild);
}

void BuildSector(Mesh& mesh, float angle, float radius, int rays, const std::vector<float>* distances) {
  // The divisor n - 1 below needs at least two rays.
  if (rays < 2) rays = 2;
  const std::size_t n = static_cast<std::size_t>(rays);
  mesh.vertices.resize(n + 1);
  mesh.normals.assign(n + 1, math::kUp);
  mesh.uv.resize(n + 1);
  mesh.indices.resize((n - 1) * 3);
  mesh.vertices[0] = Vector3(0.0f);
  mesh.uv[0] = {0.5f, 0.0f};
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    // A list shorter than the ray count leaves the remaining rays at full radius.
    const float r = distances && i < distances->size() ? (*distances)[i] : radius;
    // Increasing yaw runs clockwise seen from above: the game's front-face winding.
    mesh.vertices[i + 1] = math::YawDirection(-angle * 0.5f + angle * t) * r;
    mesh.uv[i + 1] = {t, 1.0f};
  }
  // Neighbouring rays share an edge, so 24 rays give 23 triangles and 69 indices.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    mesh.indices[i * 3] = 0;
    mesh.indices[i * 3 + 1] = static_cast<std::uint32_t>(i + 1);
    mesh.indices[i * 3 + 2] = static_cast<std::uint32_t>(i + 2);
  }
  mesh.RecalculateNormals();
}

void SectorMesh::Awake() { Rebuild(); }

void SectorMesh::Rebuild() {
  auto* r = gameObject().GetComponent<MeshRenderer>();
  if (!r) return;
  BuildSector(r->OwnedMesh(), angle, radius, rays, distances_.empty() ? nullptr : &distances_);
}

void SectorMesh::SetDistances(const std::vector<float>& distances) {
  distances_ = distances;
  Rebuild();
}

// Height is dropped in local space, and cut distances are ignored: angle 90 accepts 45 degrees
// either side.
bool SectorMesh::Contains(const Vector3& world) const {
  const Vector3 local = transform().InverseTransformPoint(world);
  const Vector3 flat(local.x, 0.0f, local.z);
  if (glm::length(flat) > radius) return false;
  return math::Angle(flat, math::kForward) <= angle * 0.5f;
}

}  // namespace engine
