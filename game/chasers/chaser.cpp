/*
 * Turns trigger contacts and game events into catches, falls and the end of the chase. Contacts of
 * catchRigidbody lead to the virtual TriggerEnter, those of baseRigidbody to OnTriggerTable.
 * Delayed work reads canMove and isOver_ when it runs, not when it was scheduled, so a fall or an
 * ending in between is respected. An override of OnEnable has to call this one.
 */
#include "game/chasers/chaser.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/contact_streams.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/core/frame_streams.hpp"
#include "game/chasers/catch_point.hpp"
#include "game/chasers/chaser_animation_handler.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/player.hpp"
#include "game/setpieces/crawlable_object.hpp"

using namespace engine;
using Relayworks::Unit;

void Chaser::OnEnable() {
  Keep(OnTriggerEnterAsObservable(catchRigidbody->gameObject())
           .where([](Collider* const& c) { return c->CompareTag("Player"); })
           .Subscribe([this](Collider* const& c) { TriggerEnter(*c); }));
  Keep(OnTriggerEnterAsObservable(baseRigidbody->gameObject())
           .where([this](Collider* const&) { return isChaseStarted; })
           .take_until(onGameEnded->AsObservable())
           .where([](Collider* const& c) { return c->CompareTag("CrawlableObject"); })
           .Subscribe([this](Collider* const& c) { OnTriggerTable(*c); }));
  if (CatchPoint* point = gameObject().GetComponentInChildren<CatchPoint>()) catchPoint.reset(&point->transform());
  player.reset(FindObjectOfType<Player>());
  // The flag is set here and not in OnReachedFinish, so it holds even when an override leaves out
  // the base version.
  Keep(onReachedFinish->AsObservable().Subscribe([this](const Unit& u) {
    isOver_ = true;
    OnReachedFinish(u);
  }));
  Keep(onGameEnded->AsObservable().Subscribe([this](const Unit&) {
    isOver_ = true;
    animationHandler->PlayIdleAnimation();
    agent->set_enabled(false);
  }));
  Keep(onSteal->AsObservable().Subscribe([this](const Unit& u) { OnSteal(u); }));
}

void Chaser::TriggerEnter(Collider&) {
  // A second catch (another chaser meeting the held baby) would lose the attempt twice.
  if (isOver_) return;
  onCaught->Raise();
  animationHandler->PlayCatchAnimation();
  // Only a chaser that is not a dog reads catchPoint, so a dog needs no CatchPoint child.
  if (isDog)
    player->OnFallDown();
  else
    player->OnCaught(*catchPoint);
  OnCatch();
  // Last, so the player, the animation and the agent's speed are already set when the attempt is
  // lost.
  gameManager->LoseGame();
}

// A table already triggered is run past without a fall.
void Chaser::OnTriggerTable(Collider& collider) {
  CrawlableObject* table = collider.gameObject().GetComponent<CrawlableObject>();
  if (!table || table->IsTriggered) return;
  canMove = false;
  table->OnTriggerChaser();
  table->IsTriggered = true;
  if (Collider* c = CatchCollider()) c->set_enabled(false);
  animationHandler->PlayFallAnimation();
  agent->set_enabled(false);
  // If a BasicChaser trips 0.5 s after the theft, its own timer at 1.0 s finds canMove false and
  // leaves the agent off; GetUp switches it on at 4.6 s.
  Keep(Engine::Get().Schedule(kFallSeconds, [this] { GetUp(); }));
}

void Chaser::GetUp() {
  // After the finish or the end of the attempt the agent stays off.
  if (!isOver_) agent->set_enabled(true);
  if (Collider* c = CatchCollider()) c->set_enabled(true);
  canMove = true;
}

Collider* Chaser::CatchCollider() const { return catchRigidbody->gameObject().GetComponent<Collider>(); }

void Chaser::OnReachedFinish(const Unit&) { agent->set_enabled(false); }

void Chaser::OnSteal(const Unit&) { isChaseStarted = true; }

// Stops the agent by speed alone; it stays enabled here.
void Chaser::OnCatch() { agent->set_speed(0.0f); }

ENGINE_REFLECT(Chaser, "Chaser") {
  type.base<Component>()
      .ENGINE_FIELD(onReachedFinish).required()
      .ENGINE_FIELD(onSteal).required()
      .ENGINE_FIELD(onCaught).required()
      .ENGINE_FIELD(onGameEnded).required()
      .ENGINE_FIELD(agent).required()
      .ENGINE_FIELD(gameManager).required()
      .ENGINE_FIELD(animationHandler).required()
      .ENGINE_FIELD(catchRigidbody).required()
      .ENGINE_FIELD(baseRigidbody).required()
      .ENGINE_FIELD(isDog);
}
