#include "game/flow/game_configs.hpp"

#include "engine/core/field_io.hpp"

namespace GameAssets::Scripts {

ENGINE_REFLECT(GameConfigs, "GameConfigs") {
  type.base<engine::Asset>()
      .field("playerRunSpeed", &GameConfigs::playerRunSpeed)
      .field("playerWalkSpeed", &GameConfigs::playerWalkSpeed)
      .field("throwDuration", &GameConfigs::throwDuration)
      .field("crawlingCheckRadius", &GameConfigs::crawlingCheckRadius)
      .field("crawlingCapsuleHeight", &GameConfigs::crawlingCapsuleHeight)
      .field("crawlingCapsuleOffset", &GameConfigs::crawlingCapsuleOffset)
      .field("crawlingOverlapYOffset", &GameConfigs::crawlingOverlapYOffset)
      .field("movementSensivity", &GameConfigs::movementSensivity)
      .field("playerHideDuration", &GameConfigs::playerHideDuration)
      .field("interactableObjectJumpPower", &GameConfigs::interactableObjectJumpPower)
      .field("interactableObjectJumpDuration", &GameConfigs::interactableObjectJumpDuration)
      .field("interactableObjectThrowPower", &GameConfigs::interactableObjectThrowPower)
      .field("interactableObjectJumpEase", &GameConfigs::interactableObjectJumpEase)
      .field("chaserWalkSpeed", &GameConfigs::chaserWalkSpeed)
      .field("chaserRunSpeed", &GameConfigs::chaserRunSpeed)
      .field("staticWaypointRotateSpeed", &GameConfigs::staticWaypointRotateSpeed)
      .field("explosionForce", &GameConfigs::explosionForce)
      .field("explosionRadius", &GameConfigs::explosionRadius)
      .field("upwardsModifier", &GameConfigs::upwardsModifier)
      .field("zoneProgressDuration", &GameConfigs::zoneProgressDuration);
}

}  // namespace GameAssets::Scripts
