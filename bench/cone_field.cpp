// Cones of vision among furniture, the layout the comparison with other engines used:
// N cones (13-ray sweep over 60 degrees, radius 6, edges bisected 3 times, fan mesh) turn
// slowly in a 30 x 30 m room of 150 boxes with 20 targets, scanning once a second, run
// through real engine frames. Figures: time per frame and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <vector>

#include "bench/support/alloc_counter.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/vision/cone_of_vision.hpp"

namespace {
using namespace engine;

constexpr int kObstacleLayer = 12;
constexpr int kTargetLayer = 6;
constexpr float kHalfRoom = 15;

EngineOptions Options() {
  EngineOptions o;
  o.dataDir = std::filesystem::temp_directory_path() / "sneakling_bench_cone_field";
  o.loadBuildList = false;
  return o;
}

struct Field {
  std::vector<GameObject*> eyes;
  std::vector<float> yaws;
};

Field Build(int cones) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(-kHalfRoom, kHalfRoom), size(0.4f, 2.0f), yaw(0, 360);
  for (int i = 0; i < 150; ++i) {
    GameObject* go = GameObject::Create("Box");
    go->set_layer(kObstacleLayer);
    go->transform().set_position({pos(rng), 1, pos(rng)});
    go->transform().set_eulerAngles({0, yaw(rng), 0});
    go->AddComponent<BoxCollider>()->size = {size(rng), 2, size(rng)};
  }
  for (int i = 0; i < 20; ++i) {
    GameObject* go = GameObject::Create("Target");
    go->set_layer(kTargetLayer);
    go->transform().set_position({pos(rng), 0.5f, pos(rng)});
    go->AddComponent<SphereCollider>()->radius = 0.3f;
  }
  Field f;
  for (int i = 0; i < cones; ++i) {
    GameObject* go = GameObject::Create("Eye");
    go->transform().set_position({pos(rng), 1, pos(rng)});
    f.yaws.push_back(yaw(rng));
    go->transform().set_eulerAngles({0, f.yaws.back(), 0});
    auto* renderer = go->AddComponent<MeshRenderer>();
    auto* cone = go->AddComponent<ConeOfVision>();
    cone->visionMeshFilter = renderer;
    cone->obstacleMask = 1 << kObstacleLayer;
    cone->targetMask = 1 << kTargetLayer;
    cone->visionRadius = 6;
    cone->visionAngle = 60;
    cone->meshDensity = 0.2f;
    cone->edgePrecision = 3;
    cone->scanFrequencyInSeconds = 1;
    cone->Awake();
    f.eyes.push_back(go);
  }
  return f;
}

void BM_ConeField(benchmark::State& state) {
  Engine engine(Options());
  Field field = Build(static_cast<int>(state.range(0)));
  constexpr float dt = 1.0f / 60;
  auto frame = [&] {
    // A quarter turn every 4 s: the outlines change every frame.
    for (std::size_t i = 0; i < field.eyes.size(); ++i) {
      field.yaws[i] += 22.5f * dt;
      field.eyes[i]->transform().set_eulerAngles({0, field.yaws[i], 0});
    }
    engine.Frame(dt);
  };
  for (int warm = 0; warm < 120; ++warm) frame();
  const long before = bench::Allocations();
  for (auto _ : state) frame();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
  std::size_t vertices = 0;
  for (GameObject* eye : field.eyes) vertices += eye->GetComponent<ConeOfVision>()->mesh().vertices.size();
  state.counters["vertices_per_cone"] = static_cast<double>(vertices) / static_cast<double>(field.eyes.size());
}
BENCHMARK(BM_ConeField)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
