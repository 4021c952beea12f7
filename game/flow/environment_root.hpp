#pragma once
// Marks the root object of a level scene.
#include "engine/core/component.hpp"

namespace NookGame {
class GameLevel;
}

namespace NookFramework {

class EnvironmentRoot : public engine::Component {
 public:
  // Called when the level is announced; the root itself needs nothing from the level.
  virtual void Init(NookGame::GameLevel* level) {}
};

}  // namespace NookFramework
