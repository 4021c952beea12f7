/*
 * Turns the navigation obstacle on, then runs the wired hook; IsTriggered is neither read nor set
 * here, so repeated calls repeat the hook.
 */
#include "game/setpieces/crawlable_object.hpp"

#include "engine/core/field_io.hpp"
#include "engine/nav/nav_obstacle.hpp"

using namespace engine;

void CrawlableObject::OnTriggerChaser() {
  obstacle->set_enabled(true);
  onTripped.Invoke();
}

ENGINE_REFLECT(CrawlableObject, "CrawlableObject") {
  type.base<Component>()
      .ENGINE_FIELD(IsTriggered)
      .ENGINE_FIELD(obstacle).required()
      .ENGINE_FIELD(onTripped)
      .ENGINE_METHOD(OnTriggerChaser);
}
