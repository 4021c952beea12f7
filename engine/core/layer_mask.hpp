#pragma once
// A set of layers as a bit mask. Content writes it as a number or as a list of layer
// names (["Obstacle", "Default"]), checked against content/project.json.
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

struct LayerMask {
  int value = 0;
  LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}
  constexpr operator int() const { return value; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1); }

  // Layer names of the current engine's project; unknown names are left out.
  static int GetMask(std::initializer_list<std::string> names);
  static int GetMask(const std::vector<std::string>& names);
  static int NameToLayer(const std::string& name);  // -1 when unknown
  static std::string LayerToName(int layer);
};

}  // namespace engine
