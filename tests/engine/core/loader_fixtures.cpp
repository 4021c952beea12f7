/*
 * Registers the fixture types with reflection under the names that content uses, so that JSON can
 * set their fields and hooks can call Probe's methods by name.
 */
#include "tests/engine/core/loader_fixtures.hpp"

#include "engine/core/field_io.hpp"

namespace engine::fixtures {

// The gaps between the values leave numbers without a name: a mood of 3 must be refused.
ENGINE_REFLECT_ENUM(Mood, {{"Calm", 0}, {"Alert", 2}, {"Angry", 5}});

ENGINE_REFLECT(Waypoint, "FixtureWaypoint") {
  type.ENGINE_FIELD(point).ENGINE_FIELD(wait);
}

ENGINE_REFLECT(Settings, "FixtureSettings") {
  type.base<Asset>().ENGINE_FIELD(level).ENGINE_FIELD(title);
}

ENGINE_REFLECT(Probe, "Probe") {
  type.base<Component>()
      .ENGINE_FIELD(count)
      .ENGINE_FIELD(speed)
      .ENGINE_FIELD(flag)
      .ENGINE_FIELD(label)
      .ENGINE_FIELD(offset)
      .ENGINE_FIELD(turn)
      .ENGINE_FIELD(tint)
      .ENGINE_FIELD(mood)
      .ENGINE_FIELD(numbers)
      .ENGINE_FIELD(route)
      .ENGINE_FIELD(settings)
      .ENGINE_FIELD(buddy)
      .ENGINE_FIELD(otherProbe)
      .ENGINE_FIELD(anchor)
      .ENGINE_FIELD(onPoke)
      .ENGINE_FIELD(onCount)
      .method("Poke", &Probe::Poke)
      .method("Add", &Probe::Add)
      .method("Say", &Probe::Say);
}

// required() and range() apply to the field named just before them. On the vector keys the range
// counts entries, so [1, 2, 3] is refused for holding 3.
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
      .range(1, 9)
      .field("keys", &Warden::keys)
      .range(0, 2);
}

}  // namespace engine::fixtures
