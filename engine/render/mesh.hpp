#pragma once
// Triangle meshes on the CPU side; the renderer uploads them when their version changes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/bounds.hpp"
#include "engine/math/math.hpp"

namespace engine {

class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<std::uint32_t> indices;  // clockwise seen from the front (GL_CW on screen)

  // Call after editing the arrays: recomputes the bounds and schedules a re-upload.
  void MarkChanged();
  // Area-weighted vertex normals from the triangles, then MarkChanged.
  void RecalculateNormals();
  void Clear();

  const Bounds& bounds() const { return bounds_; }
  // What the shadow pass draws for this mesh: a coarser twin for the round primitives (a
  // shadow map texel is wider than the facets dropped), else the mesh itself.
  const Mesh& shadowMesh() const { return shadowMesh_ ? *shadowMesh_ : *this; }
  void set_shadowMesh(const Mesh* coarse) { shadowMesh_ = coarse; }
  std::uint64_t version() const { return version_; }

  // GPU copy, owned by the renderer.
  struct Gpu {
    unsigned vao = 0, vbo = 0, ibo = 0;
    std::uint64_t version = 0;
    unsigned generation = 0;  // GL context the objects belong to
    std::size_t vertexCapacity = 0, indexCapacity = 0;
  };
  Gpu& gpu() const { return gpu_; }

 private:
  Bounds bounds_;
  const Mesh* shadowMesh_ = nullptr;
  std::uint64_t version_ = 1;
  mutable Gpu gpu_;
};

// Shared unit primitives: "box" (1 x 1 x 1), "sphere" (diameter 1), "capsule" (height 2,
// radius 0.5), "cylinder" (height 2, radius 0.5), "plane" (10 x 10 in XZ, facing up).
// Null for an unknown name.
const Mesh* PrimitiveMesh(const std::string& name);
const std::vector<std::string>& PrimitiveNames();

}  // namespace engine
