/*
 * Finds colliders on one named layer around this object and gives the rigidbody beside each an
 * outward push, with strength and radius read from the configs at every call.
 */
#include "game/setpieces/explosion_forcer.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/flow/game_configs.hpp"

using namespace engine;

void ExplosionForcer::Force() {
  const int layer = Engine::Get().project().NameToLayer("PhysicalObject");
  // Must come before the shift below, since shifting by a negative count is undefined.
  if (layer < 0) {
    Log::Error(fmt::format("ExplosionForcer on '{}': project.json names no layer \"PhysicalObject\"; nothing pushed",
                           gameObject().name()));
    return;
  }
  const Vector3 centre = transform().position();
  const float force = gameConfigs->ExplosionForce();
  const float radius = gameConfigs->ExplosionRadius();
  // The query takes a bit mask, not an index: layer 8 becomes 256. Colliders without a rigidbody
  // on their own object are skipped.
  for (Collider* c : Physics::OverlapSphere(centre, kReach, 1 << layer))
    if (Rigidbody* body = c->gameObject().GetComponent<Rigidbody>())
      body->AddExplosionForce(force, centre, radius, 0.0f, ForceMode::Force);
}

ENGINE_REFLECT(ExplosionForcer, "ExplosionForcer") {
  type.base<Component>().ENGINE_FIELD(gameConfigs).required().ENGINE_METHOD(Force);
}
