/*
 * Registers three content-placed holder types for loading and keeps one VFXSpawner reachable
 * through LatestInstance.
 */
#include "game/services/holders.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "game/services/latest_instance.hpp"

namespace GameAssets::Scripts {

VFXSpawner* VFXSpawner::Instance() { return LatestInstance<VFXSpawner>::Get(); }

void VFXSpawner::Awake() {
  // A destroyed instance reads as null, so the next spawner to awake takes its place; a living one
  // is never replaced.
  if (!Instance()) LatestInstance<VFXSpawner>::Set(this);
}

ENGINE_REFLECT(BuildManager, "BuildManager") {
  type.base<engine::Component>()
      .ENGINE_FIELD(WebGLCanvas)
      .ENGINE_FIELD(WarningPanel);
}
ENGINE_REFLECT(VFXSpawner, "VFXSpawner") { type.base<engine::Component>(); }
ENGINE_REFLECT(Managers, "Managers") { type.base<engine::Asset>().ENGINE_FIELD(managers); }

}  // namespace GameAssets::Scripts
