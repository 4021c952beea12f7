#pragma once
// The basic chaser notices the theft: "Angry", with the run parameters set at once.
#include "game/chasers/chaser_animation_handler.hpp"

class BasicChaserAnimation : public ChaserAnimationHandler {
 public:
  void OnEnable() override;
};
