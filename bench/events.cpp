// Event raise cost with listeners, callbacks and stream subscribers, and the frame cost of
// many pending listener responses.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/events/game_event.hpp"
#include "game/events/game_event_listener.hpp"

namespace {

struct Counter : Relayworks::IGameEventListener<> {
  int* hits = nullptr;
  void OnEventRaised() override { ++*hits; }
};
struct Target {
  int hits = 0;
  void Hit() { ++hits; }
};

// A plain raise: 10 listener objects, 10 callbacks, 10 stream subscribers.
void BM_PlainRaise(benchmark::State& state) {
  Relayworks::GameEvent e;
  int hits = 0;
  std::vector<Counter> listeners(10);
  for (auto& l : listeners) l.hits = &hits;
  std::vector<Target> targets(10);
  for (auto& l : listeners) e.AddListener(&l);
  for (auto& t : targets) e.AddListener(Relayworks::Action::Bind<&Target::Hit>(&t));
  std::vector<engine::rx::Disposable> subs;
  for (int i = 0; i < 10; ++i) subs.push_back(e.AsObservable().Subscribe([&hits](const Relayworks::Unit&) { ++hits; }));
  for (auto _ : state) {
    e.Raise();
    benchmark::DoNotOptimize(hits);
  }
  for (auto& s : subs) s.Dispose();
}
BENCHMARK(BM_PlainRaise);

// Frames while 10,000 listener responses wait (second argument 0) or all come due in one
// frame (1); the first argument is the number of listeners sharing them.
void BM_PendingResponses(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::EngineOptions options;
  options.loadBuildList = false;
  engine::Engine eng(options);
  auto event = std::make_unique<Relayworks::GameEvent>();
  const int count = static_cast<int>(state.range(0));
  const bool due = state.range(1) == 1;
  std::vector<Relayworks::GameEventListener*> listeners;
  auto* go = engine::GameObject::Create("Listeners");
  int responses = 0;
  for (int i = 0; i < count; ++i) {
    auto* l = go->AddComponent<Relayworks::GameEventListener>();
    l->startDuration = 1000.0f;
    l->_event = event.get();
    l->OnEnable();
    l->_response.AddListener([&responses] { ++responses; });
    listeners.push_back(l);
  }
  for (auto _ : state) {
    state.PauseTiming();
    if (due)
      for (auto* l : listeners) l->startDuration = 0;
    for (int r = 0; r < 10000 / count; ++r) event->Raise();  // 10,000 responses pending
    state.ResumeTiming();
    eng.Frame(1.0f / 60.0f);
    state.PauseTiming();
    if (due) eng.Frame(1.0f / 60.0f);
    state.ResumeTiming();
  }
  state.counters["pending"] = static_cast<double>(eng.pendingTimers());
  state.counters["responses"] = responses;
  go->SetActive(false);
}
BENCHMARK(BM_PendingResponses)->Args({10000, 0})->Args({10000, 1})->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
