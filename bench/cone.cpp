// Cone of vision figures: one cone's sweep, edges and mesh per frame near furniture, 100
// cones, and a scan among 50 target colliders; heap allocations per frame are counted.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "bench/support/alloc_counter.hpp"
#include "game/vision/cone_of_vision.hpp"


namespace {
using namespace engine;

// Times the cone of vision in two separate parts: the late update that sweeps and builds the mesh,
// and the scan for targets. Each benchmark builds its own engine, furnishes the same room, places
// its cones and calls the cone methods directly instead of running engine frames. The random
// generators have fixed seeds, so the layout repeats from run to run. Allocation counts are taken
// as a difference around the timed loop, after a short warm-up.
constexpr int kObstacleLayer = 12;
constexpr int kTargetLayer = 6;

EngineOptions Options() {
  EngineOptions o;
  o.dataDir = std::filesystem::temp_directory_path() / "sneakling_bench_cone";
  o.loadBuildList = false;
  return o;
}

// A room of furniture: table legs, a sofa, a cupboard and walls, around the origin.
void Furnish() {
  // The position is the box's centre, so a y of half the height stands it on the floor: the
  // cupboard at y 1 with height 2 spans 0 to 2.
  auto box = [](Vector3 at, Vector3 size) {
    GameObject* go = GameObject::Create("Furniture");
    go->set_layer(kObstacleLayer);
    go->transform().set_position(at);
    go->AddComponent<BoxCollider>()->size = size;
  };
  for (float x : {-0.25f, 0.25f})
    for (float z : {2.0f, 3.5f}) box({x, 0.5f, z}, {0.15f, 1, 0.15f});
  box({-3, 0.5f, 1}, {1, 1, 2.5f});
  box({3, 1, 4}, {0.8f, 2, 1.2f});
  box({0, 1, 7}, {14, 2, 0.2f});
  box({-7, 1, 0}, {0.2f, 2, 14});
  box({7, 1, 0}, {0.2f, 2, 14});
}

// The mesh target and both masks are assigned before Awake is called. Masks hold one bit per
// layer, so layer 12 becomes 4096 and layer 6 becomes 64.
ConeOfVision* MakeCone(Vector3 at, float yaw) {
  GameObject* go = GameObject::Create("Eye");
  go->transform().set_position(at);
  go->transform().set_eulerAngles({0, yaw, 0});
  auto* renderer = go->AddComponent<MeshRenderer>();
  auto* cone = go->AddComponent<ConeOfVision>();
  cone->visionMeshFilter = renderer;
  cone->obstacleMask = 1 << kObstacleLayer;
  cone->targetMask = 1 << kTargetLayer;
  cone->Awake();
  return cone;
}

// Call it after the timed loop, when the iteration count is final. An iteration is one pass over
// all the cones, so with 100 cones 200 allocations in 50 iterations give 4 per frame, not per
// cone.
void Report(benchmark::State& state, long allocations) {
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_ConeSweepAndMesh(benchmark::State& state) {
  Engine engine(Options());
  Furnish();
  std::vector<ConeOfVision*> cones;
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> pos(-2.0f, 2.0f), yaw(-40.0f, 40.0f);
  // The shift by 1 puts the cones at z from -3 to 1, short of the table legs that start around z
  // 2.
  for (int i = 0; i < state.range(0); ++i) cones.push_back(MakeCone({pos(rng), 1, pos(rng) - 1}, yaw(rng)));
  // Keeps target scanning out of the figure, which is meant for sweep and mesh alone.
  for (ConeOfVision* c : cones) c->shouldScanForTargets = false;
  // The objects were just placed and no engine frame runs here, so physics is brought up to date
  // by hand before the first sweep.
  Physics::SyncTransforms();
  // Untimed passes let buffers grow first, so one-time allocations do not count as per-frame ones.
  for (int warm = 0; warm < 3; ++warm)
    for (ConeOfVision* c : cones) c->OnLateUpdate();
  const long before = bench::Allocations();
  for (auto _ : state)
    for (ConeOfVision* c : cones) c->OnLateUpdate();
  Report(state, bench::Allocations() - before);
  std::size_t vertices = 0;
  for (ConeOfVision* c : cones) vertices += c->mesh().vertices.size();
  state.counters["vertices_per_cone"] = static_cast<double>(vertices) / static_cast<double>(cones.size());
}
BENCHMARK(BM_ConeSweepAndMesh)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_ConeScanAmong50Targets(benchmark::State& state) {
  Engine engine(Options());
  Furnish();
  std::mt19937 rng(5);
  // The spread is wider than the cone set below: a target at x 4.5, z 5.5 is about 7.1 away,
  // beyond the radius of 6, so the scan can have targets to reject.
  std::uniform_real_distribution<float> x(-4.5f, 4.5f), z(0.5f, 5.5f);
  for (int i = 0; i < 50; ++i) {
    GameObject* go = GameObject::Create("Target");
    go->set_layer(kTargetLayer);
    go->transform().set_position({x(rng), 1, z(rng)});
    go->AddComponent<SphereCollider>()->radius = 0.3f;
  }
  ConeOfVision* cone = MakeCone({0, 1, 0}, 0);
  cone->visionRadius = 6;
  cone->visionAngle = 90;
  Physics::SyncTransforms();
  for (int warm = 0; warm < 3; ++warm) cone->ScanForTargets();
  const long before = bench::Allocations();
  for (auto _ : state) cone->ScanForTargets();
  Report(state, bench::Allocations() - before);
  // Taken from the last scan; it shows how many of the 50 targets the timing covers as seen.
  state.counters["visible"] = static_cast<double>(cone->VisibleTargets.size());
}
BENCHMARK(BM_ConeScanAmong50Targets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
