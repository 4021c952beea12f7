#pragma once
// Walking speed until the theft, running speed after; BasicChaser steers.
#include "game/chasers/chaser_movement_handler.hpp"

class BasicChaserMovement : public ChaserMovementHandler {
 public:
  void OnEnable() override;

 protected:
  void OnSteal(const Relayworks::Unit&) override;
};
