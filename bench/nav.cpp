// Navigation figures: baking a 30 x 30 unit level at 0.1 cells with 100 solids, 1,000
// path queries across it, a chaser asking for a new path every frame, and a frame
// moving 20 agents.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/nav/nav_surface.hpp"
#include "engine/nav/nav_world.hpp"
#include "engine/physics/collider.hpp"

namespace engine {
namespace {

// Every benchmark here builds its own Level first, so engine start-up and the first bake are not
// timed. The Level draws its solids from a fixed seed, which gives one build the same layout on
// each run, and bakes them into a grid. The bake benchmarks then repeat that bake, from listed
// shapes or from colliders; the others ask the surface for paths directly, or give agents
// destinations and let the world's Tick plan and move them.
constexpr float kSize = 30.0f;

struct Level {
  std::unique_ptr<Engine> engine;
  // Not owned: the component belongs to the Floor object, and the Level itself owns just the
  // engine.
  NavSurface* surface = nullptr;

  Level() {
    EngineOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "sneakling-bench-nav";
    o.loadBuildList = false;
    engine = std::make_unique<Engine>(o);
    GameObject* go = GameObject::Create("Floor");
    surface = go->AddComponent<NavSurface>();
    surface->boundsMin = {0, 0, 0};
    surface->boundsMax = {kSize, 2, kSize};
    surface->agentRadius = 0.3f;
    surface->cellSize = 0.1f;
    // 100 solids: furniture boxes (some turned), round pots, lying capsules and walls.
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    auto& shapes = surface->extraShapes;
    for (int i = 0; i < 100; ++i) {
      // Centres fall between 1 and 29 on both axes, but the solids may reach further: a wall of
      // half length 5 centred at x = 2 spans -3 to 7.
      const Vector3 at{1 + u(rng) * (kSize - 2), 0.5f, 1 + u(rng) * (kSize - 2)};
      // The remainder deals the kinds out evenly, 20 of each in 100.
      switch (i % 5) {
        case 0:
          // These are half extents, so a box is 0.4 to 2.8 wide; half height 0.5 around y = 0.5
          // makes it stand from 0 to 1.
          shapes.push_back(NavShape::Box(at, {0.2f + u(rng) * 1.2f, 0.5f, 0.2f + u(rng) * 1.2f}));
          break;
        case 1:
          shapes.push_back(NavShape::Box(at, {0.2f + u(rng), 0.5f, 0.2f + u(rng)}, math::Euler(0, u(rng) * 90, 0)));
          break;
        case 2:
          shapes.push_back(NavShape::Sphere(at, 0.2f + u(rng) * 0.5f));
          break;
        case 3:
          shapes.push_back(NavShape::Capsule(at, 0.2f, 1 + u(rng) * 2, 0, math::Euler(0, u(rng) * 180, 0)));
          break;
        default:
          // A coin toss picks the axis the wall runs along; it is 4 to 10 long and 0.2 thick.
          shapes.push_back(u(rng) < 0.5f ? NavShape::Box(at, {2 + u(rng) * 3, 0.5f, 0.1f})
                                         : NavShape::Box(at, {0.1f, 0.5f, 2 + u(rng) * 3}));
          break;
      }
    }
    surface->Bake();
  }

  // Random walkable start and end points anywhere on the level.
  std::vector<std::pair<Vector3, Vector3>> Queries(int n, unsigned seed = 9) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0.5f, kSize - 0.5f);
    std::vector<std::pair<Vector3, Vector3>> out;
    const NavGrid& g = surface->grid();
    // Pairs are drawn until n have passed the test below, so the grid must already be baked and
    // have free cells.
    while (static_cast<int>(out.size()) < n) {
      const Vector3 a{u(rng), 0, u(rng)}, b{u(rng), 0, u(rng)};
      const NavCell ca = g.CellOf({a.x, a.z}), cb = g.CellOf({b.x, b.z});
      // One blocked end discards the whole pair. Nothing checks that the two cells are connected,
      // so a path between them may still be incomplete.
      if (g.Blocked(ca.x, ca.z) || g.Blocked(cb.x, cb.z)) continue;
      out.emplace_back(a, b);
    }
    return out;
  }
};

void BM_Bake30x30With100Solids(benchmark::State& state) {
  Level level;
  for (auto _ : state) benchmark::DoNotOptimize(level.surface->Bake());
  const NavGrid& g = level.surface->grid();
  state.counters["blocked%"] = 100.0 * g.blockedCount() / (g.innerWidth() * g.innerDepth());
}
BENCHMARK(BM_Bake30x30With100Solids)->Unit(benchmark::kMillisecond);

// The same level as static colliders of the open scene, gathered through the physics adapter.
void BM_Bake30x30With100Colliders(benchmark::State& state) {
  Level level;
  for (const NavShape& s : level.surface->extraShapes) {
    GameObject* go = GameObject::Create("Solid");
    go->transform().SetPositionAndRotation(s.center, s.rotation);
    switch (s.kind) {
      // Colliders take full sizes and shapes keep half extents, hence the doubling: (0.6, 0.5,
      // 0.6) becomes (1.2, 1, 1.2).
      case NavShapeKind::Box: go->AddComponent<BoxCollider>()->size = s.halfExtents * 2.0f; break;
      case NavShapeKind::Sphere: go->AddComponent<SphereCollider>()->radius = s.radius; break;
      case NavShapeKind::Capsule: {
        auto* c = go->AddComponent<CapsuleCollider>();
        c->radius = s.radius;
        c->height = s.height;
        c->direction = s.direction;
        break;
      }
    }
  }
  // The loop above reads this list, so it can be emptied only now; left filled, it would offer
  // every solid to the bake a second time beside its collider.
  level.surface->extraShapes.clear();
  for (auto _ : state) benchmark::DoNotOptimize(level.surface->Bake());
  state.counters["colliders"] = level.surface->lastShapeCount();
}
BENCHMARK(BM_Bake30x30With100Colliders)->Unit(benchmark::kMillisecond);

void BM_1000PathQueries(benchmark::State& state) {
  Level level;
  const auto queries = level.Queries(1000);
  std::vector<Vector3> corners;
  double searched = 0, expanded = 0, partial = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counters describe one round of 1,000 queries however many
    // iterations run.
    searched = expanded = partial = 0;
    for (const auto& [a, b] : queries) {
      const NavPathStatus st = level.surface->CalculatePath(a, b, corners);
      const int e = level.surface->pathfinder().lastExpanded();
      // Adds 1 only if the query expanded something. Queries answered without expanding stay out
      // of the average: 20,000 expanded over 400 searches reports 50, not 20.
      searched += e > 0;
      expanded += e;
      partial += st == NavPathStatus::Partial;
      benchmark::DoNotOptimize(corners.data());
    }
  }
  state.counters["searched"] = searched;
  state.counters["expanded/search"] = searched > 0 ? expanded / searched : 0;
  state.counters["partial"] = partial;
}
BENCHMARK(BM_1000PathQueries)->Unit(benchmark::kMillisecond);

// One chaser re-planning every frame after a target that wanders round the level.
void BM_ChaserRequeryPerFrame(benchmark::State& state) {
  Level level;
  GameObject* go = GameObject::Create("Chaser");
  go->transform().set_position({1, 0, 1});
  auto* agent = go->AddComponent<NavAgent>();
  agent->speed = 4;
  NavWorld& world = NavWorld::Get();
  int frame = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(frame++) * 0.01f;
    // Both coordinates stay between 3 and 27, inside the 30-unit floor. The differing rates of
    // sine and cosine keep the target from simply circling.
    agent->SetDestination({15 + 12 * std::sin(t), 0, 15 + 12 * std::cos(t * 0.7f)});
    world.Tick(1.0f / 60.0f);
  }
}
BENCHMARK(BM_ChaserRequeryPerFrame)->Unit(benchmark::kMicrosecond);

void BM_Move20Agents(benchmark::State& state) {
  Level level;
  const auto queries = level.Queries(20, 3);
  std::vector<NavAgent*> agents;
  for (const auto& [a, b] : queries) {
    GameObject* go = GameObject::Create("Agent");
    go->transform().set_position(a);
    auto* agent = go->AddComponent<NavAgent>();
    agent->SetDestination(b);
    agents.push_back(agent);
  }
  NavWorld& world = NavWorld::Get();
  world.Tick(1.0f / 60.0f);  // plans every path once
  int turns = 0;
  for (auto _ : state) {
    world.Tick(1.0f / 60.0f);
    state.PauseTiming();
    // Arrived agents turn back (planned outside the timing), so every frame moves 20.
    for (std::size_t i = 0; i < agents.size(); ++i) {
      if (agents[i]->remainingDistance() > 0.0f) continue;
      const auto& q = queries[i];
      const Vector3 p = agents[i]->transform().position();
      // Measured in the ground plane to tell which end the agent is at. At (2.3, 3.1) with its
      // first point at (2, 3) it is 0.32 away and heads for the second; one that stopped anywhere
      // else goes back to the first.
      const bool atFirst = glm::length(Vector2(p.x - q.first.x, p.z - q.first.z)) < 0.5f;
      agents[i]->SetDestination(atFirst ? q.second : q.first);
      // A step of zero time lets the new path be planned without moving the other agents on.
      world.Tick(0.0f);
      ++turns;
    }
    state.ResumeTiming();
  }
  state.counters["turns"] = turns;
}
BENCHMARK(BM_Move20Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
