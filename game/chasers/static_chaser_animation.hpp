#pragma once
// A chaser at its post walks (even while it only turns on the spot) and runs while its
// movement sees the baby.
#include "game/chasers/chaser_animation_handler.hpp"

class StaticChaserMovement;

class StaticChaserAnimation : public ChaserAnimationHandler {
 public:
  engine::Handle<StaticChaserMovement> staticChaserMovement;

  void OnEnable() override;
};
