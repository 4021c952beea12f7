/*
 * Sets the agent's speed from the game configs, on enable and again at the theft; the base
 * OnEnable must run, as it makes the subscription that reaches OnSteal.
 */
#include "game/chasers/basic_chaser_movement.hpp"

#include "engine/core/field_io.hpp"
#include "engine/nav/nav_agent.hpp"
#include "game/flow/game_configs.hpp"

void BasicChaserMovement::OnEnable() {
  ChaserMovementHandler::OnEnable();
  agent->set_speed(gameConfigs->ChaserWalkSpeed());
}

void BasicChaserMovement::OnSteal(const Relayworks::Unit&) { agent->set_speed(gameConfigs->ChaserRunSpeed()); }

ENGINE_REFLECT(BasicChaserMovement, "BasicChaserMovement") { type.base<ChaserMovementHandler>(); }
