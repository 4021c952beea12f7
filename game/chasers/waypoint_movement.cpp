/*
 * Turns changes of the cone's detected target into a chase by the nav agent. A sighting calls
 * Detected and a loss NotDetected, even before the game starts; a per-frame stream then renews
 * StartFollow from the start of the game until its end or the finish. isDetected, target and
 * startledUntil carry the chase between these calls.
 */
#include "game/chasers/waypoint_movement.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/haptics.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/core/frame_streams.hpp"
#include "game/chasers/chaser.hpp"
#include "game/vision/cone_of_vision.hpp"
#include "game/flow/game_configs.hpp"
#include "game/services/haptic_controller.hpp"

using namespace engine;

void WaypointMovement::OnEnable() {
  ChaserMovementHandler::OnEnable();
  Handle<ConeOfVision> cone = coneOfVision;
  Keep(rx::observe_every_value_changed<Transform*>([cone]() -> Transform* {
         return cone ? cone->DetectedTarget() : nullptr;
       }).Subscribe([this](Transform* const& seen) {
    if (seen)
      Detected(*seen);
    else
      NotDetected();
  }));
  Keep(rx::every_update()
           .skip_until(onGameStart->AsObservable())
           .take_until(rx::merge(onGameEnded->AsObservable(), onReachedFinish->AsObservable()))
           .Subscribe([this](const rx::Unit&) {
             // The renewal also ends the standing start: StartFollow picks the speed anew on each
             // call, so the agent goes from 0 to the running speed here.
             if (chaser->CanMove() && isDetected) StartFollow();
           }));
}

void WaypointMovement::Detected(Transform& seen) {
  // A change of target during a chase keeps the old time. A sighting at 10.0 s holds the chaser
  // until 10.4 s. This and the target must be set before StartFollow, which reads both.
  if (!isDetected) startledUntil = GameTime().time() + kStartleSeconds;
  target.reset(&seen);
  isDetected = true;
  StartFollow();
  if (GameAssets::Scripts::HapticController* h = GameAssets::Scripts::HapticController::Instance()) h->Haptic(HapticKind::Warning);
}

void WaypointMovement::NotDetected() {
  isDetected = false;
  // A sighting lost during the start leaves no standing chaser behind: the patrol walks on
  // at the running speed, as after any chase.
  if (GameTime().time() < startledUntil) {
    startledUntil = -1;
    agent->set_speed(gameConfigs->ChaserRunSpeed());
  }
}

void WaypointMovement::StartFollow() {
  agent->set_speed(GameTime().time() < startledUntil ? 0.0f : gameConfigs->ChaserRunSpeed());
  agent->set_enabled(true);
  if (Transform* t = target.get()) agent->SetDestination(t->position());
}

void WaypointMovement::OnReachedFinish(const rx::Unit&) {
  agent->set_enabled(false);
  coneOfVision->gameObject().SetActive(false);
}

ENGINE_REFLECT(WaypointMovement, "WaypointMovement") {
  type.base<ChaserMovementHandler>().ENGINE_FIELD(coneOfVision).required();
}
