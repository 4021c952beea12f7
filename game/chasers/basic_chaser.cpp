/*
 * Runs the chase from one per-frame stream, in which readyToFollow switches from turning in place
 * to steering the agent. Chaser::OnEnable comes first, as it sets the player handle Step reads and
 * the subscriptions that reach the overrides here.
 */
#include "game/chasers/basic_chaser.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/core/frame_streams.hpp"
#include "game/player/player.hpp"

using namespace engine;
using Relayworks::Unit;

void BasicChaser::OnEnable() {
  Chaser::OnEnable();
  Keep(rx::every_update()
           .skip_until(onSteal->AsObservable())
           .take_until(rx::merge(onReachedFinish->AsObservable(), onCaught->AsObservable()))
           .Subscribe([this](const Unit&) { Step(); }));
}

// Does not call the base version, so it must set isChaseStarted itself; tables can trip this
// chaser from now on, before it follows.
void BasicChaser::OnSteal(const Unit&) {
  isChaseStarted = true;
  Keep(Engine::Get().Schedule(kLookSeconds, [this] {
    // A chaser that tripped in its first second gets up by itself.
    if (canMove && !isOver_) agent->set_enabled(true);
    readyToFollow = true;
  }));
}

void BasicChaser::Step() {
  Player* target = player.get();
  if (!target) return;
  if (readyToFollow)
    agent->SetDestination(target->transform().position());  // ignored while the agent is off
  else
    transform().LookAtHorizontal(target->transform().position());
}

void BasicChaser::TriggerEnter(Collider& collider) {
  if (readyToFollow) Chaser::TriggerEnter(collider);
}

ENGINE_REFLECT(BasicChaser, "BasicChaser") { type.base<Chaser>(); }
