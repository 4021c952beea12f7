#pragma once
// Turns the touching pairs of each fixed step into enter, stay and exit notifications,
// delivered to the component hooks of each collider's object and of its body's object.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/physics/collision.hpp"

namespace engine {

class Collider;

class ContactTracker {
 public:
  // Room for the touching pairs of a busy level, so a steady step does not allocate.
  static constexpr std::size_t kReservedPairs = 128;
  ContactTracker();
  // Starts a step's list of touching pairs.
  void Begin();
  // One contact point between `a` and `b`; `normal` points from b towards a.
  void Touch(Collider* a, Collider* b, bool trigger, const Vector3& point, const Vector3& normal, float separation);
  // Compares with the previous step and calls the hooks.
  void Dispatch();
  // Drops every pair of `c`: a collider that leaves the simulation reports nothing more.
  void Forget(const Collider* c);

 private:
  struct Pair {
    std::uint64_t ka = 0, kb = 0;
    Handle<Collider> a, b;
    Collider* rawA = nullptr;
    Collider* rawB = nullptr;
    bool trigger = false;
    int count = 0;
    std::array<ContactPoint, 4> points;
    bool operator<(const Pair& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
    bool SameKey(const Pair& o) const { return ka == o.ka && kb == o.kb; }
  };
  enum class Phase { Enter, Stay, Exit };
  struct Event {
    Phase phase;
    Pair pair;
  };
  void Send(Phase phase, const Pair& p);
  void SendTrigger(Phase phase, Collider& self, Collider& other);
  void SendCollision(Phase phase, const Pair& p, bool fromA);

  std::vector<Pair> previous_, current_;
  std::vector<Event> events_;
  Collision scratch_;
};

}  // namespace engine
