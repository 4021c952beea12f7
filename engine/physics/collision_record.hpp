#pragma once
// A collision kept beyond the callback that reported it (a delayed hook, a queue): the
// other party by weak handle and the contacts by value, so nothing in it can dangle.
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/value.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

struct CollisionRecord {
  struct Contact {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // from the other collider towards the receiver
    float separation = 0;
  };

  Handle<Collider> collider;    // the other collider; empty once it is destroyed
  Handle<Rigidbody> rigidbody;  // its body, if it had one
  std::vector<Contact> contacts;
  Vector3 relativeVelocity{0.0f};

  static CollisionRecord From(const Collision& collision) {
    CollisionRecord r;
    r.collider.reset(collision.collider);
    r.rigidbody.reset(collision.rigidbody);
    r.contacts.reserve(collision.contacts.size());
    for (const ContactPoint& c : collision.contacts) r.contacts.push_back({c.point, c.normal, c.separation});
    r.relativeVelocity = collision.relativeVelocity;
    return r;
  }
  int contactCount() const { return static_cast<int>(contacts.size()); }
};

// Content-wired calls take one plain value: a record reaches them as its other collider,
// which a method taking a scene object or any of its components adapts as usual.
template <>
struct ValueTraits<CollisionRecord> {
  static constexpr ValueKind kind = ValueKind::ObjectRef;
  static Value To(const CollisionRecord& r) { return ValueTraits<Collider*>::To(r.collider.get()); }
  static CollisionRecord From(const Value& v) {
    CollisionRecord r;
    r.collider.reset(ValueTraits<Collider*>::From(v));
    return r;
  }
};

}  // namespace engine
