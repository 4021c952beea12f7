#include "game/chasers/chaser_movement_handler.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/rx/frame.hpp"
#include "game/chasers/chaser.hpp"
#include "game/flow/game_configs.hpp"

using namespace engine;

void ChaserMovementHandler::OnEnable() {
  rx::add_to(onReachedFinish->AsObservable().Subscribe([this](const rx::Unit& u) { OnReachedFinish(u); }),
             gameObject());
  rx::add_to(onSteal->AsObservable().Subscribe([this](const rx::Unit& u) { OnSteal(u); }), gameObject());
}

ENGINE_REFLECT(ChaserMovementHandler, "ChaserMovementHandler") {
  type.base<Component>()
      .field("agent", &ChaserMovementHandler::agent)
      .field("gameConfigs", &ChaserMovementHandler::gameConfigs)
      .field("onGameStart", &ChaserMovementHandler::onGameStart)
      .field("onGameEnded", &ChaserMovementHandler::onGameEnded)
      .field("onSteal", &ChaserMovementHandler::onSteal)
      .field("onReachedFinish", &ChaserMovementHandler::onReachedFinish)
      .field("chaser", &ChaserMovementHandler::chaser);
}
