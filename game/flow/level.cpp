/*
 * Registers the saved fields of both level assets; GameLevel names Level as its base, so
 * sceneNameToLoad is not listed again.
 */
#include "game/flow/level.hpp"

#include "engine/core/field_io.hpp"

namespace NookGame {

ENGINE_REFLECT(Level, "Level") {
  type.base<engine::Asset>().ENGINE_FIELD(sceneNameToLoad);
}

ENGINE_REFLECT(GameLevel, "GameLevel") {
  type.base<Level>()
      .ENGINE_FIELD(isChainReaction)
      .ENGINE_FIELD(chainReactionObjectName)
      .ENGINE_FIELD(isHideActive)
      .ENGINE_FIELD(interactableModelPositionOnHand)
      .ENGINE_FIELD(interactableModelAnglesOnHand);
}

}  // namespace NookGame
