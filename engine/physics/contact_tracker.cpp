/*
 * Collects the pairs of colliders that touch in a step, compares them with the step before and
 * calls the matching component hooks. A step runs Begin, then a Touch for each contact point, then
 * Dispatch, which sorts and merges the pairs and walks the old and new lists side by side. That
 * walk needs both lists in key order; previous_ has it because Dispatch sorted it a step earlier.
 * Hooks may take colliders out of the simulation, so events hold copies of the pairs and the state
 * is tested again between calls.
 */
#include "engine/physics/contact_tracker.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/character_motor.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

namespace {

// The components that hear about a collider's contacts: its own object's and its body's.
template <class Fn>
void ForEachListener(Collider& c, Fn&& fn) {
  GameObject* targets[2] = {&c.gameObject(), nullptr};
  // Added only when it is a different object, so that components beside both collider and body
  // hear a contact once.
  if (Rigidbody* body = c.attachedRigidbody(); body && &body->gameObject() != targets[0])
    targets[1] = &body->gameObject();
  for (GameObject* go : targets) {
    if (!go || !c.inSimulation()) continue;
    // Index loop: a hook may add components.
    for (std::size_t i = 0; i < go->components().size(); ++i) {
      Component* comp = go->components()[i].get();
      if (!comp->state().awoken || comp->state().destroyed) continue;
      fn(*comp);
      // A hook took this collider out of the simulation: the remaining listeners hear nothing.
      if (!c.inSimulation()) return;
    }
  }
}

Vector3 VelocityOf(const Collider& c) {
  if (auto* motor = dynamic_cast<const CharacterMotor*>(&c)) return motor->velocity();
  if (Rigidbody* body = c.attachedRigidbody()) return body->velocityBeforeStep();
  return Vector3(0.0f);
}

}  // namespace

ContactTracker::ContactTracker() {
  previous_.reserve(kReservedPairs);
  current_.reserve(kReservedPairs);
  events_.reserve(2 * kReservedPairs);
}

void ContactTracker::Begin() {
  // Last step's pairs arrive here already sorted and merged, and swapping keeps the room of both
  // buffers.
  std::swap(previous_, current_);
  current_.clear();
}

void ContactTracker::Touch(Collider* a, Collider* b, bool trigger, const Vector3& point, const Vector3& normal,
                           float separation) {
  Vector3 n = normal;
  // The lower id goes first, so a pair gets the same key whichever way it is reported. The normal
  // turns with the swap and still points from b to a.
  if (a->instance_id() > b->instance_id()) {
    std::swap(a, b);
    n = -n;
  }
  Pair* pair = nullptr;
  // Points of one manifold come in a row, so a look at the last pair is enough; pairs that return
  // later are merged in Dispatch.
  if (!current_.empty() && current_.back().rawA == a && current_.back().rawB == b) {
    pair = &current_.back();
  } else {
    current_.emplace_back();
    pair = &current_.back();
    pair->ka = a->instance_id();
    pair->kb = b->instance_id();
    pair->a.reset(a);
    pair->b.reset(b);
    pair->rawA = a;
    pair->rawB = b;
    pair->trigger = trigger;
  }
  // Points beyond the array's four are dropped, but the pair still counts as touching.
  if (pair->count < static_cast<int>(pair->points.size()))
    pair->points[static_cast<std::size_t>(pair->count++)] = ContactPoint{point, n, separation, a, b};
}

void ContactTracker::Forget(const Collider* c) {
  auto involves = [c](const Pair& p) { return p.rawA == c || p.rawB == c; };
  // Erasing keeps the order that Dispatch relies on. events_ is left alone, since a hook may lead
  // here while Dispatch walks it.
  std::erase_if(previous_, involves);
  std::erase_if(current_, involves);
}

void ContactTracker::Dispatch() {
  std::sort(current_.begin(), current_.end());
  // Pairs that touched through several manifolds become one.
  std::size_t w = 0;
  // Sorted keys (1,2), (1,2), (3,4) end as two pairs with w = 2, the first holding the points of
  // both.
  for (std::size_t r = 0; r < current_.size(); ++r) {
    if (w > 0 && current_[w - 1].SameKey(current_[r])) {
      Pair& into = current_[w - 1];
      for (int i = 0; i < current_[r].count && into.count < static_cast<int>(into.points.size()); ++i)
        into.points[static_cast<std::size_t>(into.count++)] = current_[r].points[static_cast<std::size_t>(i)];
      continue;
    }
    if (w != r) current_[w] = current_[r];
    ++w;
  }
  current_.resize(w);

  events_.clear();
  std::size_t i = 0, j = 0;
  while (i < current_.size() || j < previous_.size()) {
    // With (1,2), (3,4) before and (3,4), (5,6) now, the walk gives exit for (1,2), stay for (3,4)
    // and enter for (5,6).
    if (j == previous_.size() || (i < current_.size() && current_[i] < previous_[j])) {
      events_.push_back({Phase::Enter, current_[i++]});
    } else if (i == current_.size() || previous_[j] < current_[i]) {
      events_.push_back({Phase::Exit, previous_[j++]});
    } else {
      events_.push_back({Phase::Stay, current_[i++]});
      ++j;
    }
  }
  for (const Event& e : events_) Send(e.phase, e.pair);
}

void ContactTracker::Send(Phase phase, const Pair& p) {
  Collider* a = p.a.get();
  Collider* b = p.b.get();
  if (!a || !b || !a->inSimulation() || !b->inSimulation()) return;
  if (p.trigger) {
    SendTrigger(phase, *a, *b);
    if (a->inSimulation() && b->inSimulation()) SendTrigger(phase, *b, *a);
  } else {
    SendCollision(phase, p, true);
    if (a->inSimulation() && b->inSimulation()) SendCollision(phase, p, false);
  }
}

void ContactTracker::SendTrigger(Phase phase, Collider& self, Collider& other) {
  ForEachListener(self, [&](Component& c) {
    if (!other.inSimulation()) return;
    switch (phase) {
      case Phase::Enter: c.OnTriggerEnter(other); break;
      case Phase::Stay: c.OnTriggerStay(other); break;
      case Phase::Exit: c.OnTriggerExit(other); break;
    }
  });
}

void ContactTracker::SendCollision(Phase phase, const Pair& p, bool fromA) {
  Collider& self = fromA ? *p.rawA : *p.rawB;
  Collider& other = fromA ? *p.rawB : *p.rawA;
  ForEachListener(self, [&](Component& c) {
    if (!other.inSimulation()) return;
    // Rebuilt per listener: a hook may keep or change what it was given.
    Collision& col = scratch_;
    col.collider = &other;
    col.rigidbody = other.attachedRigidbody();
    col.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    col.contacts.clear();
    for (int i = 0; i < p.count; ++i) {
      ContactPoint cp = p.points[static_cast<std::size_t>(i)];
      // Stored normals point towards the pair's a, so b's listeners get them reversed: for either
      // side the normal points at itself.
      if (!fromA) cp.normal = -cp.normal;
      cp.thisCollider = &self;
      cp.otherCollider = &other;
      col.contacts.push_back(cp);
    }
    switch (phase) {
      case Phase::Enter: c.OnCollisionEnter(col); break;
      case Phase::Stay: c.OnCollisionStay(col); break;
      case Phase::Exit: c.OnCollisionExit(col); break;
    }
  });
}

}  // namespace engine
