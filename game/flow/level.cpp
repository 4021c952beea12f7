#include "game/flow/level.hpp"

#include "engine/core/field_io.hpp"

namespace NookGame {

ENGINE_REFLECT(Level, "Level") {
  type.base<engine::Asset>().field("sceneNameToLoad", &Level::sceneNameToLoad);
}

ENGINE_REFLECT(GameLevel, "GameLevel") {
  type.base<Level>()
      .field("isChainReaction", &GameLevel::isChainReaction)
      .field("chainReactionObjectName", &GameLevel::chainReactionObjectName)
      .field("isHideActive", &GameLevel::isHideActive)
      .field("interactableModelPositionOnHand", &GameLevel::interactableModelPositionOnHand)
      .field("interactableModelAnglesOnHand", &GameLevel::interactableModelAnglesOnHand);
}

}  // namespace NookGame
