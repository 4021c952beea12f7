#pragma once
// The parent of a chain-reaction level: plays its chain-end state when the chain ends and,
// if its ragdoll is active, collapses two seconds later.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/events/game_event.hpp"

namespace engine {
class Animator;
}
class RagdollController;

class Parent : public engine::Component {
 public:
  static constexpr double kRagdollDelay = 2.0;

  engine::Handle<engine::Animator> animator;
  Relayworks::GameEventBase<>* onChainEnded = nullptr;
  engine::Handle<engine::Transform> hand;
  engine::Handle<RagdollController> ragdollController;
  bool isRagdollActive = true;

  engine::Transform* Hand() const { return hand.get(); }

  void OnEnable() override;

 private:
  void OnChainEnded();
};
