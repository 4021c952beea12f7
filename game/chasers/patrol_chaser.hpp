#pragma once
// A chaser that walks a route (PatrolChaserMovement) and catches on any contact.
#include "game/chasers/chaser.hpp"

class PatrolChaser : public Chaser {
 protected:
  void OnReachedFinish(const Relayworks::Unit& u) override { Chaser::OnReachedFinish(u); }
};
