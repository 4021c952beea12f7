/*
 * Turns trigger contacts into the course of an attempt. OnEnable finds the current level and waits
 * for the loaded event, which collects the cones that CheckDetection polls. OnTriggerEnter then
 * routes a contact by its tag: a steal or a chain start sets isStealed, and the finish or the
 * chain end counts once that is set. The endings stop the motor before the animation, the catch
 * pose or the delayed win takes over.
 */
#include "game/player/player.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/haptics.hpp"
#include "engine/physics/character_motor.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/core/frame_streams.hpp"
#include "game/vision/cone_of_vision.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level.hpp"
#include "game/flow/level_system.hpp"
#include "game/player/player_animation_handler.hpp"
#include "game/player/player_hide_handler.hpp"
#include "game/services/haptic_controller.hpp"
#include "game/setpieces/chain_reaction_object.hpp"
#include "game/setpieces/interactable_object.hpp"

using namespace engine;

namespace {
// onSteal and onReachedFinish may be left unwired; the chain events are required fields and are
// raised directly.
void RaiseIfSet(Relayworks::GameEventBase<>* e) {
  if (e) e->Raise();
}
}  // namespace

void Player::Haptic(int kind) {
  // A scene without a controller simply has no vibration.
  if (GameAssets::Scripts::HapticController* h = GameAssets::Scripts::HapticController::Instance()) h->Haptic(static_cast<HapticKind>(kind));
}

void Player::OnEnable() {
  Physics::IgnoreLayerCollision(9, 10, true);
  currentLevel = dynamic_cast<NookGame::GameLevel*>(gameLevelSystem->Current());
  if (currentLevel && currentLevel->IsChainReaction()) ActivateChainReactionObject();
  Keep(onLevelLoaded->Subscribe(rx::Observer<rx::Unit>{[this](const rx::Unit&) { OnLevelLoaded(); }, nullptr}));
}

// Needs a non-null currentLevel, which OnEnable has checked. The first object with the level's
// name wins and the search stops; without a match nothing is activated.
void Player::ActivateChainReactionObject() {
  for (const auto& h : chainReactionObjects) {
    ChainReactionObject* c = h.get();
    if (c && c->Name() == currentLevel->ChainReactionObjectName()) {
      c->gameObject().SetActive(true);
      return;
    }
  }
}

void Player::OnLevelLoaded() {
  isLevelLoaded = true;
  interactableObject.reset(FindObjectOfType<InteractableObject>());
  coneOfVisions.clear();
  for (ConeOfVision* cone : FindObjectsOfType<ConeOfVision>()) coneOfVisions.emplace_back(cone);
}

void Player::CheckDetection() {
  if (!isLevelLoaded) return;
  // Collected in a local and stored once at the end, so IsDetected never drops to false between
  // two cones. An empty list, or handles whose cone is gone, count as not seen.
  bool seen = false;
  for (const auto& h : coneOfVisions) {
    const ConeOfVision* cone = h.get();
    if (cone && cone->DetectedTarget()) {
      seen = true;
      break;
    }
  }
  isDetected = seen;
}

void Player::OnTriggerEnter(Collider& other) {
  const bool chainLevel = currentLevel && currentLevel->IsChainReaction();
  // An Interactable touched in a chain level, or while hidden, falls through to the tag tests
  // below, matches none of them and does nothing.
  if (!chainLevel && !hideHandler->IsHided() && other.CompareTag("Interactable")) {
    Steal(other);
  } else if (other.CompareTag("Finish")) {
    if (isStealed) ReachFinish(other);
  } else if (other.CompareTag("ChainStart")) {
    StartChain(other);
  } else if (other.CompareTag("ChainEnd") && isStealed) {
    EndChain();
  }
}

void Player::Steal(Collider& other) {
  isStealed = true;
  RaiseIfSet(onSteal);
  other.gameObject().SetActive(false);
  // OnLevelLoaded normally fills this; the search covers a steal that comes before it.
  if (!interactableObject) interactableObject.reset(FindObjectOfType<InteractableObject>());
  interactableObject->OnSteal(*hand);
  Haptic(static_cast<int>(HapticKind::HeavyImpact));
}

void Player::ReachFinish(Collider& other) {
  // Look at the finish's parent, at our own height: a turn about the vertical only.
  const Transform* finishParent = other.transform().parent();
  const Vector3 at = finishParent ? finishParent->position() : other.transform().position();
  transform().LookAtHorizontal(at);
  RaiseIfSet(onReachedFinish);
  StopMotor();
  animationHandler->OnThrow();
  other.gameObject().SetActive(false);
}

void Player::StartChain(Collider& other) {
  isStealed = true;
  RaiseIfSet(onSteal);
  other.gameObject().SetActive(false);
  onChainStart->Raise();
  Haptic(static_cast<int>(HapticKind::HeavyImpact));
}

void Player::EndChain() {
  RaiseIfSet(onReachedFinish);
  StopMotor();
  onChainEnded->Raise();
  // Copied to a local so that the call 2 s later holds the manager pointer itself and does not
  // read it through this player.
  NookGame::GameManager* manager = gameManager;
  Keep(Engine::Get().Schedule(2.0, [manager] { manager->WinGame(); }));
  Haptic(static_cast<int>(HapticKind::Success));
}

void Player::StopMotor() { characterMotor->set_enabled(false); }

void Player::OnCaught(Transform& parent) {
  // Parent first: the zeros below are local values, so they put the baby on the parent's own
  // origin and rotation. Set before parenting, they would refer to the old parent.
  transform().SetParent(&parent);
  StopMotor();
  transform().set_localEulerAngles(Vector3(0.0f));
  transform().set_localPosition(Vector3(0.0f));
}

void Player::OnFallDown() {
  StopMotor();
  animationHandler->PlayFallDownAnimation();
}

ENGINE_REFLECT(Player, "Player") {
  type.base<Component>()
      .ENGINE_FIELD(onSteal)
      .ENGINE_FIELD(onReachedFinish)
      .ENGINE_FIELD(onChainStart).required()
      .ENGINE_FIELD(onChainEnded).required()
      .ENGINE_FIELD(onLevelLoaded).required()
      .ENGINE_FIELD(hand)
      .ENGINE_FIELD(characterMotor).required()
      .ENGINE_FIELD(animationHandler).required()
      .ENGINE_FIELD(gameLevelSystem).required()
      .ENGINE_FIELD(chainReactionObjects)
      .ENGINE_FIELD(gameManager)
      .ENGINE_FIELD(hideHandler)
      .ENGINE_METHOD(CheckDetection)
      .ENGINE_METHOD(OnFallDown);
}
