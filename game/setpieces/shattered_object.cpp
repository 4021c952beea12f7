/*
 * Waits for the base model to hit a collider tagged Ground, then hides it, frees the fragments and
 * pushes them outward from its last position.
 */
#include "game/setpieces/shattered_object.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/contact_streams.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/core/frame_streams.hpp"
#include "game/flow/game_configs.hpp"

using namespace engine;

void ShatteredObject::OnEnable() {
  Keep(OnCollisionEnterAsObservable(baseModel->gameObject())
           .where([](const Collision& c) { return c.collider && c.collider->CompareTag("Ground"); })
           .Subscribe([this](const Collision&) { ActivateFragments(); }));
}

void ShatteredObject::ActivateFragments() {
  // Taken before the model goes away: the fragments fly from where it broke.
  const Vector3 centre = baseModel->transform().position();
  fragmentContainer->SetActive(true);
  // Detached before the model is switched off, so a container parented under it does not go
  // inactive with it.
  fragmentContainer->transform().SetParent(nullptr, true);
  baseModel->gameObject().SetActive(false);
  const float force = gameConfigs->ExplosionForce();
  const float radius = gameConfigs->ExplosionRadius();
  const float upwards = gameConfigs->UpwardsModifier();
  for (auto& piece : fragments) piece->AddExplosionForce(force, centre, radius, upwards, ForceMode::Force);
  // Comes last, so listeners find the swap done and the forces applied; it fires even when the
  // fragment list is empty.
  onShattered.Invoke();
}

// The required fields are those ActivateFragments uses unconditionally; an empty fragment list
// merely skips its loop.
ENGINE_REFLECT(ShatteredObject, "ShatteredObject") {
  type.base<Component>()
      .ENGINE_FIELD(fragments)
      .ENGINE_FIELD(baseModel).required()
      .ENGINE_FIELD(gameConfigs).required()
      .ENGINE_FIELD(fragmentContainer).required()
      .ENGINE_FIELD(onShattered)
      .ENGINE_METHOD(ActivateFragments);
}
