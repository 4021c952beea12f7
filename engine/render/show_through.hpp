#pragma once
// Gives every mesh under its object a silhouette colour, so a figure that furniture hides
// from the camera still shows its shape (the baby under a table).
#include "engine/core/component.hpp"
#include "engine/math/math.hpp"

namespace engine {

class ShowThrough : public Component {
 public:
  Color color{0.55f, 0.85f, 1.0f, 0.55f};

  void Start() override { Apply(); }
  // Again after meshes were added under the object.
  void Apply();
};

}  // namespace engine
