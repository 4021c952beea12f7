/*
 * Adds a constant force of 15 towards -X to the rigidbody of each collider staying in the trigger;
 * colliders without one are skipped.
 */
#include "game/setpieces/band_force.hpp"

#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

using namespace engine;

void BandForce::OnTriggerStay(Collider& other) {
  if (Rigidbody* body = other.gameObject().GetComponent<Rigidbody>()) body->AddForce(kForce, ForceMode::Force);
}

ENGINE_REFLECT(BandForce, "BandForce") { type.base<Component>(); }
