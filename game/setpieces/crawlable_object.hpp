#pragma once
// A table the baby crawls under. The first chaser to run into it during a chase trips, and
// from then on the table blocks the chasers' navigation.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/events/hooks.hpp"

namespace engine {
class NavObstacle;
}

class CrawlableObject : public engine::Component {
 public:
  bool IsTriggered = false;
  engine::Handle<engine::NavObstacle> obstacle;
  Relayworks::HookEvent onTripped;  // scene wiring: what a player hears and sees of the trip

  void OnTriggerChaser();
};
