/*
 * Registers the tunables from the same list that declares them, so a new entry needs no edit here.
 */
#include "game/flow/game_configs.hpp"

#include "engine/core/field_io.hpp"

namespace GameAssets::Scripts {

ENGINE_REFLECT(GameConfigs, "GameConfigs") {
#define GAME_CONFIGS_REFLECT(Property, field, Type, value) .ENGINE_FIELD(field)
  type.base<engine::Asset>() GAME_CONFIGS_TUNABLES(GAME_CONFIGS_REFLECT);
#undef GAME_CONFIGS_REFLECT
}

}  // namespace GameAssets::Scripts
