#pragma once
// A patrolling chaser walks on its route and runs while its movement sees the baby.
#include "game/chasers/chaser_animation_handler.hpp"

class PatrolChaserMovement;

class PatrolChaserAnimation : public ChaserAnimationHandler {
 public:
  engine::Handle<PatrolChaserMovement> patrolChaserMovement;

  void OnEnable() override;
};
