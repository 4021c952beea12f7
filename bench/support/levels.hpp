#pragma once
// A benchmark program that measures every shipped level (each with a walkthrough) once per
// round: `family/LevelN` for N from 1 up.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>

namespace bench {

inline int RunPerLevel(int argc, char** argv, const char* family, void (*measure)(benchmark::State&, int)) {
  const std::filesystem::path content = SNEAKLING_CONTENT_DIR;
  for (int n = 1; std::filesystem::exists(content / "walkthroughs" / fmt::format("Level{}.json", n)); ++n)
    benchmark::RegisterBenchmark(fmt::format("{}/Level{}", family, n).c_str(), measure, n)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
