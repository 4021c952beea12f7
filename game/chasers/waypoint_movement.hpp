#pragma once
// Links a cone of vision to the agent: a detection starts a run after the target, renewed
// every frame once the game has started, until the cone loses it. Each chase begins with a
// start: the chaser turns to the baby but stands for kStartleSeconds of game time, longer
// than the time freeze's delay, so a player who stops when the cone turns red always gets
// the freeze before the chaser can reach the baby.
#include "game/chasers/chaser_movement_handler.hpp"

class ConeOfVision;

class WaypointMovement : public ChaserMovementHandler {
 public:
  static constexpr float kStartleSeconds = 0.4f;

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
  double startledUntil = -1;  // game time the current chase may start running
};
