#pragma once
// Links a cone of vision to the agent: a detection starts a run after the target, renewed
// every frame once the game has started, until the cone loses it.
#include "game/chasers/chaser_movement_handler.hpp"

class ConeOfVision;

class WaypointMovement : public ChaserMovementHandler {
 public:
  engine::Handle<ConeOfVision> coneOfVision;

  bool IsDetected() const { return isDetected; }
  engine::Transform* Target() const { return target.get(); }

  void OnEnable() override;

 protected:
  void OnReachedFinish(const Relayworks::Unit&) override;
  virtual void Detected(engine::Transform& target);
  virtual void NotDetected();
  virtual void StartFollow();

  bool isDetected = false;
  engine::Handle<engine::Transform> target;
};
