#include "game/chasers/waypoint_movement.hpp"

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
  GameObject& life = gameObject();
  Handle<ConeOfVision> cone = coneOfVision;
  rx::add_to(rx::observe_every_value_changed<Transform*>([cone]() -> Transform* {
               return cone ? cone->DetectedTarget() : nullptr;
             }).Subscribe([this](Transform* const& seen) {
               if (seen)
                 Detected(*seen);
               else
                 NotDetected();
             }),
             life);
  rx::add_to(rx::every_update()
                 .skip_until(onGameStart->AsObservable())
                 .take_until(rx::merge(onGameEnded->AsObservable(), onReachedFinish->AsObservable()))
                 .Subscribe([this](const rx::Unit&) {
                   if (chaser->CanMove() && isDetected) StartFollow();
                 }),
             life);
}

void WaypointMovement::Detected(Transform& seen) {
  target.reset(&seen);
  isDetected = true;
  StartFollow();
  if (GameAssets::Scripts::HapticController* h = GameAssets::Scripts::HapticController::Instance()) h->Haptic(HapticKind::Warning);
}

void WaypointMovement::NotDetected() { isDetected = false; }

void WaypointMovement::StartFollow() {
  agent->set_speed(gameConfigs->ChaserRunSpeed());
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
