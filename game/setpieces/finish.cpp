/*
 * Switches the finish's root object on and off from two event subscriptions, both made on enable
 * and handed to Keep.
 */
#include "game/setpieces/finish.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/frame_streams.hpp"
#include "engine/ui/waypoint_indicator.hpp"

using namespace engine;

void Finish::OnEnable() {
  Keep(onReachedFinish->AsObservable().Subscribe([this](const rx::Unit&) { root->SetActive(false); }));
  Keep(onSteal->AsObservable().Subscribe([this](const rx::Unit&) {
    root->SetActive(true);
    // The pointer is optional, unlike root, and is enabled separately because activating root does
    // not set its own enabled flag.
    if (WaypointIndicator* i = indicator.get()) i->set_enabled(true);
  }));
}

ENGINE_REFLECT(Finish, "Finish") {
  type.base<Component>()
      .ENGINE_FIELD(throwPoint)
      .ENGINE_FIELD(onSteal).required()
      .ENGINE_FIELD(onReachedFinish).required()
      .ENGINE_FIELD(root).required()
      .ENGINE_FIELD(indicator);
}
