/*
 * Converts between layer names and bit masks using the current engine's project, and reads masks
 * from content. The static functions forward to the project, so an engine must exist before they
 * are called.
 */
#include "engine/physics/layer_mask.hpp"

#include "engine/core/engine.hpp"

namespace engine {

int LayerMask::GetMask(std::initializer_list<std::string> names) {
  return Engine::Get().project().GetMask(std::vector<std::string>(names));
}
int LayerMask::GetMask(const std::vector<std::string>& names) { return Engine::Get().project().GetMask(names); }
int LayerMask::NameToLayer(const std::string& name) { return Engine::Get().project().NameToLayer(name); }
std::string LayerMask::LayerToName(int layer) { return Engine::Get().project().LayerToName(layer); }

void FieldIO<LayerMask>::Read(const nlohmann::json& j, LayerMask& out, LoadContext& ctx) {
  // An integer is taken as the finished mask, not as a layer number: 3 means layers 0 and 1.
  if (j.is_number_integer()) {
    out.value = j.get<int>();
    return;
  }
  if (!j.is_array())
    ctx.Fail(fmt::format("expected a layer mask (a number or a list of layer names), found {}", DescribeJson(j)));
  int mask = 0;
  for (std::size_t i = 0; i < j.size(); ++i) {
    LoadContext::Step step(ctx, i);
    if (!j[i].is_string()) ctx.Fail(fmt::format("expected a layer name, found {}", DescribeJson(j[i])));
    const int layer = Engine::Get().project().NameToLayer(j[i].get<std::string>());
    // An unknown name is reported as an error here, where GetMask would skip it.
    if (layer < 0)
      ctx.Fail(fmt::format("no layer is named \"{}\" in project.json", j[i].get<std::string>()));
    // Layers 3 and 5 give 8 | 32 = 40. An empty list gives 0, which contains no layer.
    mask |= 1 << layer;
  }
  out.value = mask;
}

}  // namespace engine
