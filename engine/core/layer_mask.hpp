#pragma once
// A set of layers as a bit mask. Content writes it as a number or as a list of layer
// names (["Obstacle", "Default"]), checked against content/project.json.
namespace engine {

struct LayerMask {
  int value = 0;
  LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}
  constexpr operator int() const { return value; }
  constexpr bool Contains(int layer) const { return (value >> layer) & 1; }
};

}  // namespace engine
