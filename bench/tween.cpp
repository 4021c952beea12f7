// 2,000 live tweens stepped per frame: the tween phase alone, and a whole headless frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/tween/tweens.hpp"

namespace {

using namespace engine;

constexpr int kTweens = 2000;

struct World {
  std::filesystem::path dataDir;
  std::unique_ptr<Engine> engine;
  std::vector<float> values;

  // Endless loops so every tween stays live however long the benchmark runs. `mixed` spreads
  // the tweens over moves, turns, scales and floats; otherwise all are moves.
  explicit World(bool mixed) : values(kTweens, 0.0f) {
    Log::SetEcho(false);
    dataDir = std::filesystem::temp_directory_path() / "sneakling-bench-tween";
    std::filesystem::create_directories(dataDir);
    EngineOptions o;
    o.dataDir = dataDir;
    o.loadBuildList = false;
    engine = std::make_unique<Engine>(o);
    for (int i = 0; i < kTweens; ++i) {
      Transform& t = GameObject::Create("tweened")->transform();
      const float f = static_cast<float>(i);
      Tween tween;
      switch (mixed ? i % 4 : 0) {
        case 0: tween = tween::Move(t, {f, 1, -f}, 1.0f + 0.001f * f); break;
        case 1: tween = tween::Rotate(t, Vector3{0, 90, 0}, 45.0f).SetRelative().SetSpeedBased(); break;
        case 2: tween = tween::Scale(t, 0.0f, 0.5f); break;
        case 3:
          tween = tween::Float([] { return 0.0f; }, [this, i](float v) { values[static_cast<std::size_t>(i)] = v; },
                               1.0f, 2.0f)
                      .SetTarget(t);
          break;
      }
      tween.SetEase(static_cast<Ease>(1 + i % (kEaseCount - 1))).SetLoops(-1, i % 2 ? LoopType::Yoyo : LoopType::Incremental);
    }
    engine->Frame(1.0f / 60.0f);  // the tweens were made before this frame; they step from the next
  }
  ~World() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
};

void BM_TweenPhase(benchmark::State& state) {
  World w(state.range(0) != 0);
  TweenSystem& system = w.engine->GetService<TweenSystem>();
  for (auto _ : state) system.Advance(1.0f / 60.0f);
  state.counters["tweens"] = static_cast<double>(system.activeCount());
  state.counters["per_tween_ns"] =
      benchmark::Counter(static_cast<double>(kTweens), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenPhase)->Arg(0)->Arg(1)->ArgName("mixed")->Unit(benchmark::kMicrosecond);

void BM_FrameWithTweens(benchmark::State& state) {
  World w(true);
  for (auto _ : state) w.engine->Frame(1.0f / 60.0f);
  state.counters["tweens"] = static_cast<double>(w.engine->GetService<TweenSystem>().activeCount());
}
BENCHMARK(BM_FrameWithTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
