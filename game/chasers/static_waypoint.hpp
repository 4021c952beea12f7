#pragma once
// A chaser's post: brings the chaser back in a straight line (agent off), turns it to its
// first facing and looks around, 90 degrees and back or on and on, with tweens.
#include "engine/core/component.hpp"
#include "engine/core/hook.hpp"
#include "engine/tween/tween.hpp"

namespace GameAssets::Scripts {
class GameConfigs;
}  // namespace GameAssets::Scripts

class StaticWaypoint : public engine::Component {
 public:
  static constexpr float kLookAtSeconds = 0.3f;
  static constexpr float kFirstFacingSeconds = 0.5f;
  static constexpr float kStepDegrees = 90.0f;

  GameAssets::Scripts::GameConfigs* gameConfigs = nullptr;
  engine::Hook onReachedWaypoint;
  bool rotate = true;
  bool rotateAround = false;

  const engine::Vector3& FirstPos() const { return firstPos; }
  const engine::Vector3& FirstRot() const { return firstRot; }
  bool IsTweening() const { return tween.IsActive() || lookAtTween.IsActive(); }

  void OnEnable() override;
  void StartWaypoint();
  void Stop();

 private:
  void TurnToFirstFacing();
  void Arrived();
  void StartLoopRotation();

  engine::Vector3 firstRot{0.0f};
  engine::Vector3 firstPos{0.0f};
  engine::Tween tween;
  engine::Tween lookAtTween;
};
