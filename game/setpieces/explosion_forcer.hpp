#pragma once
// On command, pushes every physical object within reach away from itself.
#include "engine/core/component.hpp"

namespace GameAssets::Scripts {
class GameConfigs;
}  // namespace GameAssets::Scripts

class ExplosionForcer : public engine::Component {
 public:
  // The search reach is fixed; the push itself still fades out at ExplosionRadius.
  static constexpr float kReach = 10.0f;

  GameAssets::Scripts::GameConfigs* gameConfigs = nullptr;

  void Force();
};
