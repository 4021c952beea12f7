#pragma once
// On command, pushes every physical object within reach away from itself.
#include "engine/core/component.hpp"

namespace game {
class GameConfigs;
}

class ExplosionForcer : public engine::Component {
 public:
  // The search reach is fixed; the push itself still fades out at ExplosionRadius.
  static constexpr float kReach = 10.0f;

  game::GameConfigs* gameConfigs = nullptr;

  void Force();
};
