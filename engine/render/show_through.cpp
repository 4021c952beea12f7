#include "engine/render/show_through.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace engine {

ENGINE_REFLECT(ShowThrough, "ShowThrough") {
  type.base<Component>().ENGINE_FIELD(color).ENGINE_METHOD(Apply);
}

namespace {

// Walks the tree in place: a figure starts in the middle of play (a chaser coming in), and
// collecting its renderers first would allocate in that frame.
void Paint(const Transform& t, const Color& color) {
  for (const auto& c : t.gameObject().components())
    if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) r->silhouette = color;
  for (const Transform* child : t.children()) Paint(*child, color);
}

}  // namespace

void ShowThrough::Apply() { Paint(transform(), color); }

}  // namespace engine
