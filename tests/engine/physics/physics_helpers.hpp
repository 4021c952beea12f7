/*
 * Builds ready-made physics objects for tests: a named GameObject gets its layer and position
 * first, then its collider, whose pointer is handed back. MakeBall goes through MakeSphere with
 * the default layer and no trigger, then adds the Rigidbody to the same object.
 */
#pragma once
// Small builders for physics scenes in tests.
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine::testing {

// size is the full edge length: a box 0.5 deep centred at z = 3 has its faces at 2.75 and 3.25.
inline BoxCollider* MakeBox(const char* name, const Vector3& position, const Vector3& size, int layer = 0,
                            bool trigger = false) {
  GameObject* go = GameObject::Create(name);
  go->set_layer(layer);
  go->transform().set_position(position);
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return box;
}

inline SphereCollider* MakeSphere(const char* name, const Vector3& position, float radius, int layer = 0,
                                  bool trigger = false) {
  GameObject* go = GameObject::Create(name);
  go->set_layer(layer);
  go->transform().set_position(position);
  auto* s = go->AddComponent<SphereCollider>();
  s->radius = radius;
  s->isTrigger = trigger;
  return s;
}

// A dynamic sphere body.
inline Rigidbody* MakeBall(const char* name, const Vector3& position, float radius = 0.5f, float mass = 1.0f) {
  SphereCollider* s = MakeSphere(name, position, radius);
  auto* rb = s->gameObject().AddComponent<Rigidbody>();
  rb->mass = mass;
  return rb;
}

}  // namespace engine::testing
