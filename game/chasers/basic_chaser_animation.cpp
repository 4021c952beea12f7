/*
 * Adds the reaction to the theft to the base handler, whose OnEnable must run because it finds the
 * animator used here.
 */
#include "game/chasers/basic_chaser_animation.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/frame_streams.hpp"

void BasicChaserAnimation::OnEnable() {
  ChaserAnimationHandler::OnEnable();
  Keep(onSteal->AsObservable().Subscribe([this](const engine::rx::Unit&) {
    PlayAngryAnimation();
    PlayRunAnimation();
  }));
}

ENGINE_REFLECT(BasicChaserAnimation, "BasicChaserAnimation") { type.base<ChaserAnimationHandler>(); }
