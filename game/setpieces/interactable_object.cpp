#include "game/setpieces/interactable_object.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/haptics.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/rx/frame.hpp"
#include "game/flow/game_configs.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level.hpp"
#include "game/flow/level_system.hpp"
#include "game/services/haptic_controller.hpp"
#include "game/setpieces/finish.hpp"

using namespace engine;

void InteractableObject::OnEnable() {
  if (Transform* holder = arrowRoot.get()) holder->SetParent(nullptr, true);
  currentLevel = dynamic_cast<game::GameLevel*>(gameLevelSystem->Current());
  finish.reset(FindObjectOfType<Finish>());
  Physics::IgnoreLayerCollision(6, 9, true);
}

void InteractableObject::OnSteal(Transform& hand) {
  transform().SetParent(&hand);
  transform().set_localEulerAngles(Vector3(0.0f));
  transform().set_localPosition(Vector3(0.0f));
  Transform& model = modelCollider->transform();
  model.set_localPosition(currentLevel->InteractableModelPositionOnHand());
  model.set_localEulerAngles(currentLevel->InteractableModelAnglesOnHand());
  spark->SetActive(false);
  arrow->SetActive(false);
}

Vector3 InteractableObject::ThrowForce(const Vector3& from, const Vector3& throwPoint, float throwPower,
                                       float jumpPower) {
  return (throwPoint - from) * throwPower + math::kUp * jumpPower;
}

void InteractableObject::OnThrow() {
  modelCollider->set_enabled(true);
  transform().SetParent(nullptr, true);
  Rigidbody& body = *rigidbody;
  body.set_isKinematic(false);
  body.AddForce(ThrowForce(transform().position(), finish->ThrowPoint()->position(),
                           gameConfigs->InteractableObjectThrowPower(), gameConfigs->InteractableObjectJumpPower()),
                ForceMode::Force);
  const float r = Engine::Get().random().Range(-kSpinLimit, kSpinLimit);
  body.AddRelativeTorque(Vector3(r, r, r), ForceMode::Force);
  game::GameManager* manager = gameManager;
  rx::add_to(Engine::Get().Schedule(kWinDelay, [manager] { manager->WinGame(); }), gameObject());
  if (game::HapticController* h = game::HapticController::Instance()) h->Haptic(HapticKind::RigidImpact);
}

ENGINE_REFLECT(InteractableObject, "InteractableObject") {
  type.base<Component>()
      .field("gameConfigs", &InteractableObject::gameConfigs)
      .field("gameManager", &InteractableObject::gameManager)
      .field("rigidbody", &InteractableObject::rigidbody)
      .field("spark", &InteractableObject::spark)
      .field("arrow", &InteractableObject::arrow)
      .field("arrowRoot", &InteractableObject::arrowRoot)
      .field("modelCollider", &InteractableObject::modelCollider)
      .field("gameLevelSystem", &InteractableObject::gameLevelSystem)
      .method("OnThrow", &InteractableObject::OnThrow);
}
