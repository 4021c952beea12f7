#pragma once
// Content's say in the layer collision matrix: while loaded, layers A and B pass through
// each other (a pool's rim that keeps a thrown toy in but lets the baby crawl over it).
#include "engine/core/component.hpp"

namespace engine {

class IgnoreLayerCollision : public Component {
 public:
  int layerA = 0;
  int layerB = 0;

  void Awake() override;
};

}  // namespace engine
