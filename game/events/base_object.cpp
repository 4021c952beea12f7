/*
 * Describes the note struct and both event roots to reflection; the roots spell out the field name
 * because the member's trailing underscore is not part of the registered name.
 */
#include "game/events/base_object.hpp"

#include "engine/core/field_io.hpp"

namespace Relayworks {

ENGINE_REFLECT(DeveloperDescription, "DeveloperDescription") {
  type.ENGINE_FIELD(_description);
}
ENGINE_REFLECT(RelaykitBaseObject, "RelaykitBaseObject") {
  type.base<engine::Asset>().field("DeveloperDescription", &RelaykitBaseObject::DeveloperDescription_);
}
ENGINE_REFLECT(RelaykitBaseBehaviour, "RelaykitBaseBehaviour") {
  type.base<engine::Component>().field("DeveloperDescription", &RelaykitBaseBehaviour::DeveloperDescription_);
}

}  // namespace Relayworks
