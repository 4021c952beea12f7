// Physics costs: raycasts against static furniture (ours beside Bullet's own rayTest),
// overlap-sphere queries, and a fixed step with dynamic bodies among static colliders.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace {

using namespace engine;

// Seeded helpers furnish a room and scatter rays through it, and each benchmark makes its engine
// before any object and keeps it until the end. The two raycast benchmarks use the same seed and
// call the helpers in the same order, so they cast identical rays at identical boxes and their
// figures can be compared. Query benchmarks sync the placed colliders into the physics world
// before timing starts, while the step benchmark first runs the world until its props have landed.
std::unique_ptr<Engine> MakeEngine() {
  EngineOptions o;
  o.loadBuildList = false;
  o.dataDir = std::filesystem::temp_directory_path() / "sneakling-bench-physics";
  return std::make_unique<Engine>(o);
}

// 200 boxes of furniture scattered over a 40 x 40 room.
void Furnish(std::mt19937& rng, int count = 200) {
  std::uniform_real_distribution<float> pos(-20, 20), size(0.5f, 2.0f), yaw(0, 360);
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("furniture");
    const Vector3 s(size(rng), size(rng), size(rng));
    // Raising the centre by half the height rests the box on y = 0: one 1.2 high is centred at
    // 0.6.
    go->transform().SetPositionAndRotation({pos(rng), s.y * 0.5f, pos(rng)}, math::Euler(0, yaw(rng), 0));
    go->AddComponent<BoxCollider>()->size = s;
  }
}

struct Ray {
  Vector3 origin, dir;
};

std::vector<Ray> MakeRays(std::mt19937& rng, int count) {
  std::uniform_real_distribution<float> pos(-20, 20), h(0.2f, 2.5f), yaw(0, 360), pitch(-0.2f, 0.2f);
  std::vector<Ray> rays(static_cast<std::size_t>(count));
  for (Ray& r : rays) {
    r.origin = {pos(rng), h(rng), pos(rng)};
    // Normalised after the vertical part is added, because the Bullet benchmark multiplies dir by
    // the ray length to find the end point and needs a unit vector for both to cover 10 units.
    r.dir = glm::normalize(math::YawDirection(yaw(rng)) + Vector3(0, pitch(rng), 0));
  }
  return rays;
}

constexpr int kRays = 10000;
constexpr float kRayLength = 10;

void BM_Raycast10k_Ours(benchmark::State& state) {
  auto engine = MakeEngine();
  std::mt19937 rng(7);
  Furnish(rng);
  const auto rays = MakeRays(rng, kRays);
  // Done before the loop so that the rays meet the furniture where it was placed and the cost of
  // syncing is not timed.
  Physics::SyncTransforms();
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    RaycastHit hit;
    for (const Ray& r : rays) hits += Physics::Raycast(r.origin, r.dir, hit, kRayLength) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
  }
  // Rays that start inside furniture: ours pass through those, Bullet's report them.
  int inside = 0;
  // One slot is enough, since only whether anything overlaps matters: a start point inside two
  // boxes still counts once.
  Collider* one[1];
  for (const Ray& r : rays) inside += Physics::OverlapSphereNonAlloc(r.origin, 0.0f, one) > 0 ? 1 : 0;
  state.counters["hits"] = hits;
  state.counters["starts_inside"] = inside;
  // The rate divides rays by time and the inversion turns that into seconds per ray: 10,000 rays x
  // 50 iterations in 0.1 s gives 2e-7, shown as 200n.
  state.counters["ns_per_ray"] = benchmark::Counter(static_cast<double>(kRays) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Raycast10k_Ours)->Unit(benchmark::kMillisecond);

void BM_Raycast10k_BulletRayTest(benchmark::State& state) {
  auto engine = MakeEngine();
  std::mt19937 rng(7);
  Furnish(rng);
  const auto rays = MakeRays(rng, kRays);
  PhysicsWorld& world = PhysicsWorld::Get();
  world.Sync();
  btDiscreteDynamicsWorld& bw = world.bullet();
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const Ray& r : rays) {
      const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
      // Bullet's test takes two end points instead of a direction and a length.
      const Vector3 end = r.origin + r.dir * kRayLength;
      const btVector3 to(end.x, end.y, end.z);
      // Made anew for every ray because it remembers the closest hit so far; reused, it would make
      // later rays ignore anything farther than an earlier hit.
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      bw.rayTest(from, to, cb);
      hits += cb.hasHit() ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = hits;
  state.counters["ns_per_ray"] = benchmark::Counter(static_cast<double>(kRays) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Raycast10k_BulletRayTest)->Unit(benchmark::kMillisecond);

void BM_OverlapSphere1k(benchmark::State& state) {
  auto engine = MakeEngine();
  std::mt19937 rng(11);
  // 200 colliders of the three shapes, some of them triggers.
  std::uniform_real_distribution<float> pos(-20, 20), unit(0, 1);
  for (int i = 0; i < 200; ++i) {
    GameObject* go = GameObject::Create("thing");
    go->transform().set_position({pos(rng), 1, pos(rng)});
    Collider* c = nullptr;
    // Over 200 objects this gives 67 boxes, 67 spheres and 66 capsules.
    switch (i % 3) {
      case 0: c = go->AddComponent<BoxCollider>(); break;
      case 1: c = go->AddComponent<SphereCollider>(); break;
      default: c = go->AddComponent<CapsuleCollider>(); break;
    }
    c->isTrigger = unit(rng) < 0.2f;
  }
  std::vector<Vector3> centres(1000);
  // Centres share the colliders' height of 1, so horizontal distance decides what is found.
  for (Vector3& c : centres) c = {pos(rng), 1, pos(rng)};
  Physics::SyncTransforms();
  Collider* buffer[64];
  int found = 0;
  for (auto _ : state) {
    found = 0;
    // Sums the count of each query, so a collider near three centres adds three.
    for (const Vector3& c : centres) found += Physics::OverlapSphereNonAlloc(c, 1.0f, buffer);
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = found;
}
BENCHMARK(BM_OverlapSphere1k)->Unit(benchmark::kMillisecond);

void BM_FixedStep_50Dynamic_200Static(benchmark::State& state) {
  auto engine = MakeEngine();
  std::mt19937 rng(5);
  GameObject* floor = GameObject::Create("floor");
  // The floor is 1 thick, so a centre at -0.5 puts its top at y = 0, where the furniture stands.
  floor->transform().set_position({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->size = {60, 1, 60};
  // With the floor this makes 200 static colliders.
  Furnish(rng, 199);
  std::uniform_real_distribution<float> pos(-8, 8), h(3, 8);
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 50; ++i) {
    GameObject* go = GameObject::Create("prop");
    // Furniture is at most 2 high and props start at 3 or above, so none begins inside a box.
    go->transform().set_position({pos(rng), h(rng), pos(rng)});
    if (i % 2)
      go->AddComponent<SphereCollider>()->radius = 0.4f;
    else
      go->AddComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
    // The body is what makes a prop dynamic; furniture and floor get none and stay static.
    bodies.push_back(go->AddComponent<Rigidbody>());
  }
  PhysicsWorld& world = PhysicsWorld::Get();
  for (int i = 0; i < 100; ++i) world.Step(Time::kFixedDeltaTime);  // landed and in contact
  for (auto _ : state) {
    for (Rigidbody* b : bodies) b->WakeUp();  // the worst case: nothing asleep
    world.Step(Time::kFixedDeltaTime);
  }
}
BENCHMARK(BM_FixedStep_50Dynamic_200Static)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
