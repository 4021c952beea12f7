#include "game/setpieces/crawlable_object.hpp"

#include "engine/core/field_io.hpp"
#include "engine/nav/nav_obstacle.hpp"

using namespace engine;

void CrawlableObject::OnTriggerChaser() { obstacle->set_enabled(true); }

ENGINE_REFLECT(CrawlableObject, "CrawlableObject") {
  type.base<Component>()
      .field("IsTriggered", &CrawlableObject::IsTriggered)
      .field("obstacle", &CrawlableObject::obstacle)
      .method("OnTriggerChaser", &CrawlableObject::OnTriggerChaser);
}
