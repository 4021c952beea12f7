/*
 * Runs a chain of tweens, each started by the completion of the one before: move to the recorded
 * position, turn to the recorded rotation, then announce the arrival and, if rotate is set, loop a
 * rotation. The move, the turn and the loop share one handle, so each kills its predecessor before
 * taking it over; lookAtTween runs beside the move.
 */
#include "game/chasers/static_waypoint.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/tweens.hpp"
#include "game/flow/game_configs.hpp"

using namespace engine;

namespace {
void KillIfActive(Tween& t) {
  if (t.IsActive()) t.Kill(false);
}
}  // namespace

void StaticWaypoint::OnEnable() {
  // The pose at enabling becomes the post, and each enabling records it anew.
  firstPos = transform().position();
  firstRot = transform().eulerAngles();
  StartWaypoint();
}

void StaticWaypoint::StartWaypoint() {
  // A look-around or an earlier return still running would drive the same transform.
  Stop();
  Transform& t = transform();
  lookAtTween = tween::LookAt(t, firstPos, kLookAtSeconds);
  tween = tween::Move(t, firstPos, gameConfigs->ChaserWalkSpeed())
              .SetSpeedBased()
              .SetEase(Ease::Linear)
              .OnComplete([this] { TurnToFirstFacing(); });
}

void StaticWaypoint::TurnToFirstFacing() {
  KillIfActive(tween);
  tween = tween::Rotate(transform(), firstRot, kFirstFacingSeconds).OnComplete([this] { Arrived(); });
}

void StaticWaypoint::Arrived() {
  onReachedWaypoint.Invoke();
  if (rotate) StartLoopRotation();
}

void StaticWaypoint::StartLoopRotation() {
  KillIfActive(tween);
  // Relative steps without end: Incremental adds them up, 0, 90, 180 and on, while Yoyo swings 0,
  // 90, 0.
  tween = tween::Rotate(transform(), Vector3(0.0f, kStepDegrees, 0.0f), gameConfigs->StaticWaypointRotateSpeed())
              .SetRelative()
              .SetSpeedBased()
              .SetEase(Ease::Linear)
              .SetLoops(-1, rotateAround ? LoopType::Incremental : LoopType::Yoyo);
}

void StaticWaypoint::Stop() {
  KillIfActive(tween);
  KillIfActive(lookAtTween);
}

ENGINE_REFLECT(StaticWaypoint, "StaticWaypoint") {
  type.base<Component>()
      .ENGINE_FIELD(gameConfigs).required()
      .ENGINE_FIELD(onReachedWaypoint)
      .ENGINE_FIELD(rotate)
      .ENGINE_FIELD(rotateAround)
      .ENGINE_METHOD(StartWaypoint)
      .ENGINE_METHOD(Stop);
}
