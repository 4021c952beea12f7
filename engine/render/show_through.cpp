/*
 * Copies one colour into the silhouette of the mesh renderers under the object; changing color
 * later has no effect until Apply runs again.
 */
#include "engine/render/show_through.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace engine {

ENGINE_REFLECT(ShowThrough, "ShowThrough") {
  type.base<Component>().ENGINE_FIELD(color).method("Apply", &ShowThrough::Apply);
}

void ShowThrough::Apply() {
  for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) r->silhouette = color;
}

}  // namespace engine
