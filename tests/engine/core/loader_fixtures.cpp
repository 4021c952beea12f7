#include "tests/engine/core/loader_fixtures.hpp"

#include "engine/core/field_io.hpp"

namespace engine::fixtures {

ENGINE_REFLECT_ENUM(Mood, {{"Calm", 0}, {"Alert", 2}, {"Angry", 5}});

ENGINE_REFLECT(Waypoint, "FixtureWaypoint") {
  type.field("point", &Waypoint::point).field("wait", &Waypoint::wait);
}

ENGINE_REFLECT(Settings, "FixtureSettings") {
  type.base<Asset>().field("level", &Settings::level).field("title", &Settings::title);
}

ENGINE_REFLECT(Probe, "Probe") {
  type.base<Component>()
      .field("count", &Probe::count)
      .field("speed", &Probe::speed)
      .field("flag", &Probe::flag)
      .field("label", &Probe::label)
      .field("offset", &Probe::offset)
      .field("turn", &Probe::turn)
      .field("tint", &Probe::tint)
      .field("mood", &Probe::mood)
      .field("numbers", &Probe::numbers)
      .field("route", &Probe::route)
      .field("settings", &Probe::settings)
      .field("buddy", &Probe::buddy)
      .field("otherProbe", &Probe::otherProbe)
      .field("anchor", &Probe::anchor)
      .field("onPoke", &Probe::onPoke)
      .field("onCount", &Probe::onCount)
      .method("Poke", &Probe::Poke)
      .method("Add", &Probe::Add)
      .method("Say", &Probe::Say);
}

ENGINE_REFLECT(Warden, "Warden") {
  type.base<Component>()
      .field("settings", &Warden::settings)
      .required()
      .field("target", &Warden::target)
      .required()
      .field("spare", &Warden::spare)
      .field("volume", &Warden::volume)
      .range(0, 1)
      .field("lives", &Warden::lives)
      .range(1, 9);
}

}  // namespace engine::fixtures
