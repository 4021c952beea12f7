// CPU time the solver takes to prove each shipped level (probe, searches, tuning runs and
// the proving run), and the effort behind it.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>

#include "engine/core/log.hpp"
#include "tools/levels/level_scene.hpp"
#include "tools/solver/solver.hpp"

namespace {

const std::filesystem::path kContent = SNEAKLING_CONTENT_DIR;

void SolveLevel(benchmark::State& state, int level) {
  engine::Log::SetEcho(false);
  solver::SolveResult r;
  for (auto _ : state) {
    r = solver::Solve(kContent, level);
    if (!r.solved) {
      state.SkipWithError(r.why.c_str());
      return;
    }
  }
  state.counters["solver_cpu_s"] = r.cpuSeconds;
  state.counters["simulations"] = r.simulations;
  state.counters["plans"] = r.plans;
  state.counters["states"] = static_cast<double>(r.states);
  state.counters["won_after_s"] = r.log.endTime;
}

void RegisterAll() {
  for (const levels::LevelFiles& f : levels::ListLevels(kContent))
    benchmark::RegisterBenchmark(fmt::format("Solve/Level{}", f.number).c_str(), SolveLevel, f.number)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
