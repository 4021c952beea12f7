#pragma once
// One of a level's prepared chain-reaction objects; the player switches on the one the
// level names. It shows its water at the chain start.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/events/game_event.hpp"

namespace engine {
class GameObject;
}

class ChainReactionObject : public engine::Component {
 public:
  std::string name;
  Relayworks::GameEventBase<>* onChainStart = nullptr;
  Relayworks::GameEventBase<>* onChainEnded = nullptr;
  engine::Handle<engine::GameObject> water;

  const std::string& Name() const { return name; }

  void OnEnable() override;
};
