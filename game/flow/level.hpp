#pragma once
// Level definitions: the generic level asset and the game's own, with its per-level switches.
#include <string>

#include "engine/core/asset.hpp"
#include "engine/math/math.hpp"

namespace NookGame {

class Level : public engine::Asset {
 public:
  // The loader finds level scenes by number; nothing in the game reads this name.
  virtual const std::string& SceneNameToLoad() const { return sceneNameToLoad; }

  std::string sceneNameToLoad;
};

class GameLevel : public Level {
 public:
  bool IsChainReaction() const { return isChainReaction; }
  const std::string& ChainReactionObjectName() const { return chainReactionObjectName; }
  bool IsHideActive() const { return isHideActive; }
  engine::Vector3 InteractableModelPositionOnHand() const { return interactableModelPositionOnHand; }
  engine::Vector3 InteractableModelAnglesOnHand() const { return interactableModelAnglesOnHand; }

  bool isChainReaction = false;
  std::string chainReactionObjectName;
  bool isHideActive = false;
  engine::Vector3 interactableModelPositionOnHand{0, 0, 0};
  engine::Vector3 interactableModelAnglesOnHand{0, 0, 0};
};

}  // namespace NookGame
