/*
 * Extends the base chaser's reaction to the finish by killing the post's running tweens as well.
 */
#include "game/chasers/static_chaser.hpp"

#include "engine/core/field_io.hpp"
#include "game/chasers/static_waypoint.hpp"

void StaticChaser::OnReachedFinish(const Relayworks::Unit& u) {
  Chaser::OnReachedFinish(u);
  staticWaypoint->Stop();
}

ENGINE_REFLECT(StaticChaser, "StaticChaser") {
  type.base<Chaser>().ENGINE_FIELD(staticWaypoint).required();
}
