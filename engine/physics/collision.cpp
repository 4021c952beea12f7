/*
 * Follows the other collider of a contact or ray hit to its object, transform and body. Only
 * rigidbody accepts a null collider; the others dereference it.
 */
#include "engine/physics/collision.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"

namespace engine {

GameObject& Collision::gameObject() const { return collider->gameObject(); }
Transform& Collision::transform() const { return collider->transform(); }
Transform& RaycastHit::transform() const { return collider->transform(); }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace engine
