#pragma once
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

class Material;

// Draws a mesh with a material at its object's transform. "mesh" names a primitive
// ("box", "sphere", "capsule", "cylinder", "plane"); SetMesh swaps in a mesh built at run
// time. Disabling the component hides it.
class MeshRenderer : public Component {
 public:
  std::string meshName = "box";
  Material* material = nullptr;
  bool castShadows = true;
  bool receiveShadows = true;
  // Where something else hides this mesh from the camera, its shape shows in this colour
  // (alpha 0: not at all).
  Color silhouette{0.0f, 0.0f, 0.0f, 0.0f};

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  const Mesh* mesh() const { return mesh_; }
  // A mesh owned elsewhere (it must outlive this renderer, or be swapped out first).
  // Normals are recomputed when the mesh has none for its vertices.
  void SetMesh(Mesh* mesh);
  // A mesh owned by this renderer, made on first use, for contents built at run time.
  Mesh& OwnedMesh();
  void SetPrimitive(const std::string& name);

  // World-space bounds of the mesh (the box around its transformed bounds).
  Bounds worldBounds() const;

 private:
  const Mesh* mesh_ = nullptr;
  std::unique_ptr<Mesh> owned_;
  bool registered_ = false;
};

}  // namespace engine
