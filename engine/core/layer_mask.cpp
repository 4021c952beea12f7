/*
 * Forwards each layer lookup to the current engine's project, so results depend on which project
 * is loaded and an engine must exist before the first call.
 */
#include "engine/core/layer_mask.hpp"

#include "engine/core/engine.hpp"

namespace engine {

int LayerMask::GetMask(std::initializer_list<std::string> names) {
  return Engine::Get().project().GetMask(std::vector<std::string>(names));
}
int LayerMask::GetMask(const std::vector<std::string>& names) { return Engine::Get().project().GetMask(names); }
int LayerMask::NameToLayer(const std::string& name) { return Engine::Get().project().NameToLayer(name); }
std::string LayerMask::LayerToName(int layer) { return Engine::Get().project().LayerToName(layer); }

}  // namespace engine
