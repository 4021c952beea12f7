#pragma once
// A set of layers as a bit mask, with the layer names of the project. In content a mask is
// written as a number or as a list of layer names: "obstacleMask": ["Obstacle", "Default"].
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/field_io.hpp"

namespace engine {

struct LayerMask {
  int value = 0;

  LayerMask() = default;
  LayerMask(int mask) : value(mask) {}
  operator int() const { return value; }
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1; }

  // Names of the current engine's project; unknown names are left out.
  static int GetMask(std::initializer_list<std::string> names);
  static int GetMask(const std::vector<std::string>& names);
  static int NameToLayer(const std::string& name);  // -1 when unknown
  static std::string LayerToName(int layer);
};

template <>
struct FieldIO<LayerMask> {
  static void Read(const nlohmann::json& j, LayerMask& out, LoadContext& ctx);
};

}  // namespace engine
