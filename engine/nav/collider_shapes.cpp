// The static colliders of the open scenes as the solids a surface bakes from: solid
// (not trigger) colliders on the surface's obstacle layers, without a body or on a
// kinematic one. Character motors move, so they are never baked.
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/nav/nav_surface.hpp"
#include "engine/nav/nav_world.hpp"
#include "engine/physics/character_motor.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {
namespace {

NavShape ToNavShape(const ShapePlacement& p) {
  switch (p.kind) {
    case ShapePlacement::Kind::Sphere:
      return NavShape::Sphere(p.centre, p.radius);
    case ShapePlacement::Kind::Capsule:
      return NavShape::Capsule(p.centre, p.radius, 2.0f * (p.halfSegment + p.radius), p.axis, p.rotation);
    case ShapePlacement::Kind::Box:
      break;
  }
  return NavShape::Box(p.centre, p.halfExtents, p.rotation);
}

// The nearest active body on the collider's object or its parents. Read from the
// hierarchy: the physics world's own link is refreshed only at its next step, and a
// level bakes right after loading, before any step.
const Rigidbody* BodyOf(const Collider& collider) {
  for (const Transform* t = &collider.transform(); t; t = t->parent())
    if (const auto* b = t->gameObject().GetComponent<Rigidbody>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

void GatherStaticColliders(const NavSurface& surface, std::vector<NavShape>& out) {
  const auto mask = static_cast<std::uint32_t>(surface.obstacleLayers);
  Engine::Get().VisitObjects(false, [&](GameObject& go) {
    if (!((mask >> (static_cast<unsigned>(go.layer()) & 31u)) & 1u)) return true;
    for (const auto& c : go.components()) {
      auto* collider = dynamic_cast<Collider*>(c.get());
      if (!collider || collider->isTrigger || !collider->isActiveAndEnabled()) continue;
      if (dynamic_cast<CharacterMotor*>(collider)) continue;
      const Rigidbody* body = BodyOf(*collider);
      if (body && !body->isKinematic) continue;
      out.push_back(ToNavShape(collider->Placement()));
    }
    return true;
  });
}

[[maybe_unused]] const bool registered = (NavWorld::AddShapeSource(&GatherStaticColliders), true);

}  // namespace
}  // namespace engine
