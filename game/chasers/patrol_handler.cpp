/*
 * Checks on each update whether the agent has arrived and, if so, sends it to the next waypoint.
 * Stop and StartMove only flip a flag that Step reads, so an agent under way keeps its destination
 * after Stop.
 */
#include "game/chasers/patrol_handler.hpp"

#include <fmt/format.h>

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/core/frame_streams.hpp"

using namespace engine;

void PatrolHandler::Awake() {
  if (!route) return;
  if (!waypoints.empty())
    Log::Error(fmt::format("PatrolHandler on \"{}\": both a route and a waypoint list; walking the route's children", name()),
               &gameObject());
  waypoints.assign(route->children().begin(), route->children().end());
}

void PatrolHandler::OnEnable() {
  Keep(rx::every_update()
           .skip_until(onLevelLoaded->AsObservable())
           .take_until(rx::merge(onGameEnded->AsObservable(), onReachedFinish->AsObservable()))
           .Subscribe([this](const rx::Unit&) { Step(); }));
}

void PatrolHandler::Step() {
  if (isStopped_) return;
  NavAgent& a = *agent;
  // A switched-off agent (a fallen chaser) takes no destination: do not use up waypoints.
  if (!a.isActiveAndEnabled()) return;
  if (a.pathPending()) return;
  if (a.remainingDistance() > a.stoppingDistance) return;
  const Vector3 v = a.velocity();
  // Within stopping distance but still moving on a path is not yet an arrival.
  if (a.hasPath() && glm::dot(v, v) != 0.0f) return;
  Move();
}

void PatrolHandler::Move() {
  const int n = static_cast<int>(waypoints.size());
  if (n == 0) {
    Log::Error(fmt::format("PatrolHandler on \"{}\": the route has no waypoints; expected at least one", name()),
               &gameObject());
    // Without this the error would be logged again on every update.
    Stop();
    return;
  }
  // An empty handle sets no destination, but the index still advances, so a later step tries the
  // next one. With three waypoints the index runs 0, 1, 2, 0.
  if (Transform* w = waypoints[static_cast<std::size_t>(waypointIndex_)].get()) agent->SetDestination(w->position());
  waypointIndex_ = waypointIndex_ + 1 >= n ? 0 : waypointIndex_ + 1;
}

ENGINE_REFLECT(PatrolHandler, "PatrolHandler") {
  type.base<Component>()
      .ENGINE_FIELD(agent).required()
      .ENGINE_FIELD(route)
      .ENGINE_FIELD(waypoints)
      .ENGINE_FIELD(onReachedFinish).required()
      .ENGINE_FIELD(onGameEnded).required()
      .ENGINE_FIELD(onLevelLoaded).required()
      .ENGINE_METHOD(StartMove)
      .ENGINE_METHOD(Stop);
}
