/*
 * Takes the object through its steal and throw. Enabling looks up the level and the finish that
 * the later steps use. The steal hangs the object on the hand and places the model with the
 * level's offsets; the throw detaches it, hands it to physics and schedules the win. OnThrow is
 * reflected so that it can be called by name, while OnSteal needs a caller that supplies the hand.
 */
#include "game/setpieces/interactable_object.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/haptics.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/core/frame_streams.hpp"
#include "game/flow/game_configs.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level.hpp"
#include "game/flow/level_system.hpp"
#include "game/services/haptic_controller.hpp"
#include "game/setpieces/finish.hpp"

using namespace engine;

void InteractableObject::OnEnable() {
  // Detached with its world placement kept, so the arrow holder does not follow the object into
  // the hand.
  if (Transform* holder = arrowRoot.get()) holder->SetParent(nullptr, true);
  // The cast gives null for any other kind of level, which OnSteal checks for.
  currentLevel = dynamic_cast<NookGame::GameLevel*>(gameLevelSystem->Current());
  finish.reset(FindObjectOfType<Finish>());
  // Names two layers rather than this object's colliders, so it affects everything on them;
  // nothing in this class turns it back.
  Physics::IgnoreLayerCollision(6, 9, true);
}

void InteractableObject::OnSteal(Transform& hand) {
  // Parenting comes first because the local values set next are relative to the hand.
  transform().SetParent(&hand);
  transform().set_localEulerAngles(Vector3(0.0f));
  transform().set_localPosition(Vector3(0.0f));
  if (currentLevel) {
    Transform& model = modelCollider->transform();
    model.set_localPosition(currentLevel->InteractableModelPositionOnHand());
    model.set_localEulerAngles(currentLevel->InteractableModelAnglesOnHand());
  } else {
    Log::Warning(fmt::format("InteractableObject '{}': the current level is not a GameLevel, so the model keeps its "
                             "placement in the hand",
                             gameObject().name()));
  }
  spark->SetActive(false);
  arrow->SetActive(false);
}

// From (0,1,0) to (4,1,0) with throw power 50 and jump power 200 the result is (200,200,0). When
// both points are equal only the lift is left, which OnThrow uses when it has no target.
Vector3 InteractableObject::ThrowForce(const Vector3& from, const Vector3& throwPoint, float throwPower,
                                       float jumpPower) {
  return (throwPoint - from) * throwPower + math::kUp * jumpPower;
}

void InteractableObject::OnThrow() {
  modelCollider->set_enabled(true);
  transform().SetParent(nullptr, true);
  Rigidbody& body = *rigidbody;
  body.set_isKinematic(false);
  // A carried body took its motion from the hand; it leaves the hand at rest, so the flight is
  // the push alone.
  body.set_velocity(Vector3(0.0f));
  body.set_angularVelocity(Vector3(0.0f));
  // Without a finish the object only hops; the win still follows.
  const Transform* target = finish ? finish->ThrowPoint() : nullptr;
  if (!target)
    Log::Error(fmt::format("InteractableObject '{}': thrown but the open scenes hold no Finish with a throw point",
                           gameObject().name()));
  // Read after detaching, so the push is worked out from where the hand let go.
  const Vector3 from = transform().position();
  body.AddForce(ThrowForce(from, target ? target->position() : from, gameConfigs->InteractableObjectThrowPower(),
                           gameConfigs->InteractableObjectJumpPower()),
                ForceMode::Force);
  // One draw fills all three axes: the spin is about the body's own diagonal, and only its
  // strength and direction vary.
  const float r = Engine::Get().random().Range(-kSpinLimit, kSpinLimit);
  body.AddRelativeTorque(Vector3(r, r, r), ForceMode::Force);
  NookGame::GameManager* manager = gameManager;
  // Captures the manager pointer rather than this, so the callback reads no member of the object.
  Keep(Engine::Get().Schedule(kWinDelay, [manager] { manager->WinGame(); }));
  if (GameAssets::Scripts::HapticController* h = GameAssets::Scripts::HapticController::Instance()) h->Haptic(HapticKind::RigidImpact);
}

ENGINE_REFLECT(InteractableObject, "InteractableObject") {
  type.base<Component>()
      .ENGINE_FIELD(gameConfigs).required()
      .ENGINE_FIELD(gameManager)
      .ENGINE_FIELD(rigidbody)
      .ENGINE_FIELD(spark).required()
      .ENGINE_FIELD(arrow).required()
      .ENGINE_FIELD(arrowRoot)
      .ENGINE_FIELD(modelCollider).required()
      .ENGINE_FIELD(gameLevelSystem).required()
      .ENGINE_METHOD(OnThrow);
}
