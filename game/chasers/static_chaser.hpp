#pragma once
// A chaser at a post (StaticWaypoint) that catches on any contact; at the finish its
// look-around ends too.
#include "game/chasers/chaser.hpp"

class StaticWaypoint;

class StaticChaser : public Chaser {
 public:
  engine::Handle<StaticWaypoint> staticWaypoint;

 protected:
  void OnReachedFinish(const Relayworks::Unit& u) override;
};
