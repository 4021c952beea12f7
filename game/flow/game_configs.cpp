/*
 * Registers the tuning asset's saved fields by expanding the same two lists that declare them, so
 * a tunable added to a list is declared, readable and loadable together.
 */
#include "game/flow/game_configs.hpp"

#include "engine/core/field_io.hpp"

namespace GameAssets::Scripts {

ENGINE_REFLECT(GameConfigs, "GameConfigs") {
#define GAME_CONFIGS_REFLECT_NUMBER(Property, field, Type, value, lowest, highest) .ENGINE_FIELD(field).range(lowest, highest)
#define GAME_CONFIGS_REFLECT_CHOICE(Property, field, Type, value) .ENGINE_FIELD(field)
  type.base<engine::Asset>() GAME_CONFIGS_NUMBERS(GAME_CONFIGS_REFLECT_NUMBER) GAME_CONFIGS_CHOICES(GAME_CONFIGS_REFLECT_CHOICE);
#undef GAME_CONFIGS_REFLECT_NUMBER
#undef GAME_CONFIGS_REFLECT_CHOICE
}

}  // namespace GameAssets::Scripts
