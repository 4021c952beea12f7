#pragma once
// Drives a chaser's animation controller: named states entered at once, and the "Walk"
// and "Run" bools. At the finish every chaser turns to world yaw 180 in disbelief.
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/events/game_event.hpp"

namespace engine {
class Animator;
}

class ChaserAnimationHandler : public engine::Component {
 public:
  engine::Handle<engine::Animator> animator;  // found at enable
  Relayworks::GameEventBase<>* onSteal = nullptr;
  Relayworks::GameEventBase<>* onReachedFinish = nullptr;

  void OnEnable() override;

  void PlayIdleAnimation();
  void PlayCatchAnimation();
  void PlayFallAnimation();

 protected:
  void PlayWalkAnimation();
  void PlayRunAnimation();
  void PlayAngryAnimation();
  virtual void OnReachedFinish(const Relayworks::Unit&);

  // Run while `detected` reads true, walk while false: reported at once, then each change.
  void FollowDetection(std::function<bool()> detected);
};
