// How the frame grows with the number of chasers in one room (1, 5, 20, 50: basic,
// patrolling and posted ones in turn, all chasing the baby) and with the number of
// physical props (10, 100, 500 boxes on the floor, nudged now and then so that they do not
// all sleep). Figures: time per frame and heap allocations per frame.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bench/support/alloc_counter.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/vision/cone_of_vision.hpp"
#include "game/events/game_event.hpp"
#include "game/flow/game_manager.hpp"

namespace {

const std::filesystem::path kScratch = std::filesystem::temp_directory_path() / "sneakling_bench_scaling";

// The chaser bench room with `chasers` chasers on a grid around the baby and `props` boxes.
std::filesystem::path WriteScene(int chasers, int props) {
  using nlohmann::json;
  json objects = json::array();
  objects.push_back({{"prefab", "prefabs/chaser_room"}, {"id", "room"}});
  objects.push_back({{"prefab", "prefabs/chaser_baby"}, {"id", "baby"}, {"position", {0, 0, 0}}});
  objects.push_back({{"id", "w0"}, {"name", "W0"}, {"position", {4, 0, 0}}});
  objects.push_back({{"id", "w1"}, {"name", "W1"}, {"position", {4, 0, 4}}});
  objects.push_back({{"id", "w2"}, {"name", "W2"}, {"position", {0, 0, 4}}});
  const char* kinds[] = {"chaser_basic", "chaser_patrol", "chaser_static"};
  for (int i = 0; i < chasers; ++i) {
    // Rings of 8 around the baby, 3 m apart.
    const float ring = 3.0f + 2.0f * static_cast<float>(i / 8);
    const float a = static_cast<float>(i % 8) * 0.785398f + static_cast<float>(i / 8) * 0.3f;
    json c{{"prefab", fmt::format("prefabs/{}", kinds[i % 3])},
           {"id", fmt::format("c{}", i)},
           {"name", fmt::format("C{}", i)},
           {"position", {std::sin(a) * ring, 0, std::cos(a) * ring}},
           {"rotation", {0, a * 57.29578f + 180, 0}}};
    if (i % 3 == 1)
      c["overrides"] = json::array({{{"path", ""}, {"component", "PatrolHandler"},
                                     {"fields", {{"waypoints", {"w0", "w1", "w2"}}}}}});
    objects.push_back(c);
  }
  for (int i = 0; i < props; ++i) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(props))));
    const float x = -10.0f + 20.0f * static_cast<float>(i % side) / static_cast<float>(side);
    const float z = -10.0f + 20.0f * static_cast<float>(i / side) / static_cast<float>(side);
    objects.push_back({{"id", fmt::format("prop{}", i)},
                       {"name", "Prop"},
                       {"position", {x, 0.15f, z}},
                       {"components",
                        {{{"type", "BoxCollider"}, {"size", {0.3, 0.3, 0.3}}}, {{"type", "Rigidbody"}, {"mass", 0.5}}}}});
  }
  std::filesystem::create_directories(kScratch);
  const auto file = kScratch / fmt::format("scaling_{}_{}.json", chasers, props);
  std::ofstream(file) << json{{"objects", objects}}.dump();
  return file;
}

void RunRoom(benchmark::State& state, int chasers, int props) {
  engine::Log::SetEcho(false);
  engine::EngineOptions options;
  options.contentDir = SNEAKLING_FIXTURES_DIR;
  options.dataDir = kScratch / "data";
  options.loadBuildList = false;
  options.durableSaves = false;
  engine::Engine e(options);
  e.scenes().LoadSceneFile(WriteScene(chasers, props).string());
  engine::GameObject* baby = e.FindGameObject("Baby");
  baby->set_tag("Untagged");  // seen by every cone, caught by none: the chase never ends
  auto event = [&](const char* name) {
    return static_cast<Relayworks::GameEventBase<>*>(e.assets().Load(std::string("assets/chaser_") + name));
  };
  e.Run(2);
  event("LevelLoaded")->Raise();
  static_cast<NookGame::GameManager*>(e.assets().Load("assets/chaser_GameManager"))->StartGame();
  event("Steal")->Raise();
  std::vector<engine::Rigidbody*> bodies;
  for (engine::GameObject* go : e.FindGameObjectsWithTag("Untagged"))
    if (go->name() == "Prop") bodies.push_back(go->GetComponent<engine::Rigidbody>());
  float angle = 0;
  std::int64_t frame = 0;
  auto step = [&] {
    angle += 0.01f;
    baby->transform().set_position(engine::Vector3(std::sin(angle) * 1.5f, 0, std::cos(angle) * 1.5f));
    // A tenth of the props hop every second.
    if (++frame % 60 == 0)
      for (std::size_t i = static_cast<std::size_t>(frame / 60 % 10); i < bodies.size(); i += 10)
        bodies[i]->AddForce({0, 2.0f, 0}, engine::ForceMode::VelocityChange);
    e.Frame(1.0f / 60.0f);
  };
  for (int i = 0; i < 120; ++i) step();
  const long before = bench::Allocations();
  for (auto _ : state) step();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}

void BM_Chasers(benchmark::State& state) { RunRoom(state, static_cast<int>(state.range(0)), 0); }
BENCHMARK(BM_Chasers)->Arg(1)->Arg(5)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_Props(benchmark::State& state) { RunRoom(state, 1, static_cast<int>(state.range(0))); }
BENCHMARK(BM_Props)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
