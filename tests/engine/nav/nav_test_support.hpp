#pragma once
// A small navigation scene for tests: one surface over a square floor, solids given as
// shape records, and agents placed on it.
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/nav/nav_obstacle.hpp"
#include "engine/nav/nav_surface.hpp"
#include "engine/nav/nav_world.hpp"
#include "tests/support/test_engine.hpp"

namespace engine::navtest {

inline NavSurface* MakeSurface(float size, float agentRadius, std::vector<NavShape> shapes, float cell = 0.1f) {
  GameObject* go = GameObject::Create("Floor");
  auto* s = go->AddComponent<NavSurface>();
  s->boundsMin = {0, 0, 0};
  s->boundsMax = {size, 2, size};
  s->agentRadius = agentRadius;
  s->cellSize = cell;
  s->extraShapes = std::move(shapes);
  return s;
}

inline NavAgent* MakeAgent(const Vector3& at, float speed = 3.0f) {
  GameObject* go = GameObject::Create("Agent");
  go->transform().set_position(at);
  auto* a = go->AddComponent<NavAgent>();
  a->speed = speed;
  return a;
}

// A wall standing on the floor from (x0, z0) to (x1, z1), 0.2 thick and 1 high.
inline NavShape Wall(float x0, float z0, float x1, float z1) {
  const float t = 0.1f;
  return NavShape::Box({(x0 + x1) * 0.5f, 0.5f, (z0 + z1) * 0.5f},
                       {std::max(t, std::abs(x1 - x0) * 0.5f), 0.5f, std::max(t, std::abs(z1 - z0) * 0.5f)});
}

inline float PathLength(const std::vector<Vector3>& c) {
  float len = 0;
  for (std::size_t i = 1; i < c.size(); ++i) len += glm::length(Vector2(c[i].x - c[i - 1].x, c[i].z - c[i - 1].z));
  return len;
}

inline float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }

// Runs frames until the agent stands still at the end of its path, at most `maxFrames`.
inline int RunUntilArrived(TestEngine& t, NavAgent& a, int maxFrames = 1200) {
  for (int i = 0; i < maxFrames; ++i) {
    t.Frames(1);
    if (!a.pathPending() && a.hasPath() && a.remainingDistance() <= a.stoppingDistance &&
        glm::length(a.velocity()) == 0.0f)
      return i + 1;
  }
  return -1;
}

}  // namespace engine::navtest
