#include "game/setpieces/finish.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/rx/frame.hpp"
#include "engine/ui/waypoint_indicator.hpp"

using namespace engine;

void Finish::OnEnable() {
  rx::add_to(onReachedFinish->AsObservable().Subscribe([this](const rx::Unit&) { root->SetActive(false); }),
             gameObject());
  rx::add_to(onSteal->AsObservable().Subscribe([this](const rx::Unit&) {
    root->SetActive(true);
    if (WaypointIndicator* i = indicator.get()) i->set_enabled(true);
  }),
             gameObject());
}

ENGINE_REFLECT(Finish, "Finish") {
  type.base<Component>()
      .field("throwPoint", &Finish::throwPoint)
      .field("onSteal", &Finish::onSteal)
      .field("onReachedFinish", &Finish::onReachedFinish)
      .field("root", &Finish::root)
      .field("indicator", &Finish::indicator);
}
