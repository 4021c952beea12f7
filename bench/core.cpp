// Engine core figures: scene loading, per-frame streams, subject raises.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/frame_streams.hpp"

namespace {

using namespace engine;

class BenchWidget final : public Component {
 public:
  float speed = 1;
  int count = 0;
  Vector3 offset{0.0f};
  std::string label;
};

// The type name and the four field names are the same strings the scene JSON below uses as its
// "type" and its keys, so a rename has to be made in both places.
ENGINE_REFLECT(BenchWidget, "BenchWidget") {
  type.base<Component>()
      .ENGINE_FIELD(speed)
      .ENGINE_FIELD(count)
      .ENGINE_FIELD(offset)
      .ENGINE_FIELD(label);
}

// Holds one per-frame stream while it is enabled.
class Ticker final : public Component {
 public:
  int ticks = 0;
  void OnEnable() override {
    // The lambda captures a bare this, so the subscription must not outlive the component.
    Keep(rx::every_update().Subscribe([this](const rx::Unit&) { ++ticks; }));
  }
};

// The folder name is fixed, so later runs reuse it; create_directories accepts one that already
// exists.
std::filesystem::path TempDir() {
  auto dir = std::filesystem::temp_directory_path() / "sneakling-bench-core";
  std::filesystem::create_directories(dir);
  return dir;
}

EngineOptions Options() {
  EngineOptions o;
  o.dataDir = TempDir() / "data";
  o.loadBuildList = false;
  return o;
}

void BM_LoadScene2000x5(benchmark::State& state) {
  Log::SetEcho(false);
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < 2000; ++i) {
    nlohmann::json comps = nlohmann::json::array();
    // Object 7, for example, gets five widgets with count 7, speeds 0 to 2.0 and offsets (7, 0, 0)
    // to (7, 4, 0).
    for (int c = 0; c < 5; ++c)
      comps.push_back({{"type", "BenchWidget"}, {"speed", c * 0.5}, {"count", i}, {"offset", {i, c, 0}}, {"label", "w"}});
    objects.push_back({{"id", "o" + std::to_string(i)}, {"name", "Object"}, {"position", {i, 0, 0}}, {"components", comps}});
  }
  const auto file = TempDir() / "big.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loop reads it.
  std::ofstream(file) << nlohmann::json{{"objects", objects}}.dump();
  Engine engine(Options());
  for (auto _ : state) {
    Scene* s = engine.scenes().LoadSceneFile(file.string(), LoadSceneMode::Single);
    benchmark::DoNotOptimize(s);
  }
  state.counters["objects"] = 2000;
  // 2000 objects times 5 widgets, written by hand: change it together with the loop bounds above.
  state.counters["components"] = 10000;
}
BENCHMARK(BM_LoadScene2000x5)->Unit(benchmark::kMillisecond);

void BM_FrameWith2000PerFrameStreams(benchmark::State& state) {
  Engine engine(Options());
  for (int i = 0; i < 2000; ++i) GameObject::Create("t")->AddComponent<Ticker>();
  // One untimed frame first, so that one-off work after creation stays out of the figures.
  engine.Frame(1.0f / 60);
  for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameWith2000PerFrameStreams)->Unit(benchmark::kMicrosecond);

void BM_SubjectRaise100Subscribers(benchmark::State& state) {
  rx::Subject<int> subject;
  // At up to 100 added per raise, a 32-bit int could overflow after about 21 million iterations.
  long long sum = 0;
  for (int i = 0; i < 100; ++i) subject.Subscribe([&sum](const int& v) { sum += v; });
  for (auto _ : state) subject.OnNext(1);
  // Using the total keeps the compiler from dropping the additions as dead work.
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SubjectRaise100Subscribers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
