#include "game/flow/game_configs.hpp"

#include "engine/core/field_io.hpp"

namespace GameAssets::Scripts {

ENGINE_REFLECT(GameConfigs, "GameConfigs") {
  type.base<engine::Asset>()
      .ENGINE_FIELD(playerRunSpeed)
      .ENGINE_FIELD(playerWalkSpeed)
      .ENGINE_FIELD(throwDuration)
      .ENGINE_FIELD(crawlingCheckRadius)
      .ENGINE_FIELD(crawlingCapsuleHeight)
      .ENGINE_FIELD(crawlingCapsuleOffset)
      .ENGINE_FIELD(crawlingOverlapYOffset)
      .ENGINE_FIELD(movementSensivity)
      .ENGINE_FIELD(playerHideDuration)
      .ENGINE_FIELD(interactableObjectJumpPower)
      .ENGINE_FIELD(interactableObjectJumpDuration)
      .ENGINE_FIELD(interactableObjectThrowPower)
      .ENGINE_FIELD(interactableObjectJumpEase)
      .ENGINE_FIELD(chaserWalkSpeed)
      .ENGINE_FIELD(chaserRunSpeed)
      .ENGINE_FIELD(staticWaypointRotateSpeed)
      .ENGINE_FIELD(explosionForce)
      .ENGINE_FIELD(explosionRadius)
      .ENGINE_FIELD(upwardsModifier)
      .ENGINE_FIELD(zoneProgressDuration);
}

}  // namespace GameAssets::Scripts
