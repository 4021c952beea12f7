/*
 * Passes the finish and the theft on to two virtual hooks that do nothing by default, so a
 * subclass overrides just what it needs. An override of OnEnable has to call this one, or neither
 * hook is reached.
 */
#include "game/chasers/chaser_movement_handler.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/core/frame_streams.hpp"
#include "game/chasers/chaser.hpp"
#include "game/flow/game_configs.hpp"

using namespace engine;

void ChaserMovementHandler::OnEnable() {
  Keep(onReachedFinish->AsObservable().Subscribe([this](const rx::Unit& u) { OnReachedFinish(u); }));
  Keep(onSteal->AsObservable().Subscribe([this](const rx::Unit& u) { OnSteal(u); }));
}

ENGINE_REFLECT(ChaserMovementHandler, "ChaserMovementHandler") {
  type.base<Component>()
      .ENGINE_FIELD(agent)
      .ENGINE_FIELD(gameConfigs)
      .ENGINE_FIELD(onGameStart)
      .ENGINE_FIELD(onGameEnded)
      .ENGINE_FIELD(onSteal).required()
      .ENGINE_FIELD(onReachedFinish).required()
      .ENGINE_FIELD(chaser);
}
