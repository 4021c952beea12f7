/*
 * Ties a mesh to a game object and keeps the component registered with the RenderWorld while it is
 * enabled. What gets drawn is one raw pointer, aimed at a shared primitive, a mesh owned elsewhere
 * or the component's own mesh; the latest setter wins.
 */
#include "engine/render/mesh_renderer.hpp"

#include <fmt/format.h>

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_world.hpp"

namespace engine {

ENGINE_REFLECT(MeshRenderer, "MeshRenderer") {
  type.base<Component>()
      .field("mesh", &MeshRenderer::meshName)
      .ENGINE_FIELD(material)
      .ENGINE_FIELD(castShadows)
      .ENGINE_FIELD(receiveShadows)
      .ENGINE_FIELD(silhouette);
}

void MeshRenderer::Awake() {
  // A mesh chosen before Awake is kept; the name is resolved only when there is none.
  if (!mesh_) SetPrimitive(meshName);
}

void MeshRenderer::SetPrimitive(const std::string& name) {
  meshName = name;
  mesh_ = PrimitiveMesh(name);
  if (!mesh_) {
    std::string known;
    for (const auto& n : PrimitiveNames()) known += (known.empty() ? "" : ", ") + n;
    Log::Error(fmt::format("MeshRenderer on \"{}\": unknown mesh \"{}\", expected one of {}", gameObject().name(), name, known),
               this);
  }
}

void MeshRenderer::SetMesh(Mesh* mesh) {
  if (mesh && mesh->normals.size() != mesh->vertices.size()) mesh->RecalculateNormals();
  mesh_ = mesh;
}

Mesh& MeshRenderer::OwnedMesh() {
  if (!owned_) owned_ = std::make_unique<Mesh>();
  mesh_ = owned_.get();
  return *owned_;
}

void MeshRenderer::OnEnable() {
  // The flag keeps a repeated enable from listing the pointer twice, which would draw the mesh
  // twice.
  if (!registered_) Engine::Get().GetService<RenderWorld>().Add(this);
  registered_ = true;
}

void MeshRenderer::OnDisable() {
  if (registered_) Engine::Get().GetService<RenderWorld>().Remove(this);
  registered_ = false;
}

Bounds MeshRenderer::worldBounds() const {
  if (!mesh_) return {};
  const Matrix4& m = transform().localToWorldMatrix();
  const Bounds& b = mesh_->bounds();
  Bounds out{Vector3(1e30f), Vector3(-1e30f)};
  // Bits 0, 1 and 2 of i pick max or min on x, y and z, so i = 5 is (max, min, max).
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
    const Vector3 w = Vector3(m * Vector4(corner, 1.0f));
    out.min = glm::min(out.min, w);
    out.max = glm::max(out.max, w);
  }
  return out;
}

}  // namespace engine
