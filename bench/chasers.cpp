// One frame of a room with six chasers (two basic, two patrolling, two at a post) all
// chasing the baby: chase steps, agents, cones, animation, physics and tweens.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "engine/core/assets.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "game/vision/cone_of_vision.hpp"
#include "game/chasers/waypoint_movement.hpp"
#include "game/events/game_event.hpp"
#include "game/flow/game_manager.hpp"

namespace {

void BM_SixChasersChasing(benchmark::State& state) {
  engine::EngineOptions options;
  options.contentDir = SNEAKLING_FIXTURES_DIR;
  options.dataDir = std::filesystem::temp_directory_path() / "sneakling_bench_chasers";
  options.loadBuildList = false;
  engine::Engine e(options);
  e.scenes().LoadSceneFile(std::string(SNEAKLING_FIXTURES_DIR) + "/scenes/chaser_bench.json");
  engine::GameObject* baby = e.FindGameObject("Baby");
  baby->set_tag("Untagged");  // seen by every cone, caught by none: the chase never ends
  auto event = [&](const char* name) {
    return static_cast<Relayworks::GameEventBase<>*>(e.assets().Load(std::string("assets/chaser_") + name));
  };
  // Wide, far-seeing cones: the patrolling and static chasers see the baby all the time.
  for (ConeOfVision* cone : e.FindObjectsOfType<ConeOfVision>()) {
    cone->visionAngle = 350;
    cone->visionRadius = 15;
  }
  e.Run(2);
  event("LevelLoaded")->Raise();
  static_cast<NookGame::GameManager*>(e.assets().Load("assets/chaser_GameManager"))->StartGame();
  event("Steal")->Raise();
  float angle = 0;
  auto step = [&] {
    angle += 0.01f;
    baby->transform().set_position(engine::Vector3(std::sin(angle) * 1.5f, 0, std::cos(angle) * 1.5f));
    e.Frame(1.0f / 60.0f);
  };
  for (int i = 0; i < 120; ++i) step();  // past the basic chasers' first second
  for (auto _ : state) step();
  int chasing = 0;
  for (WaypointMovement* m : e.FindObjectsOfType<WaypointMovement>()) chasing += m->IsDetected() ? 1 : 0;
  state.counters["cones_chasing"] = chasing;
}
BENCHMARK(BM_SixChasersChasing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
