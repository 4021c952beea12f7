// One frame of the demo room at 540 x 960 on the offscreen GL context (Mesa), the CPU side
// of its draw submission, and start-up to the first presented frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/core/engine.hpp"
#include "engine/render/gl.hpp"
#include "engine/runtime/run_loop.hpp"
#include "engine/desktop/sdl_platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_world.hpp"
#include "engine/render/renderer.hpp"

namespace {

struct Demo {
  std::filesystem::path data = std::filesystem::temp_directory_path() / "sneakling-bench-render";
  std::unique_ptr<engine::Engine> eng;
  Demo() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::EngineOptions o;
    o.dataDir = data;
    eng = std::make_unique<engine::Engine>(o);
    engine::WindowOptions w;
    w.vsync = false;
    auto& ps = eng->GetService<engine::PlatformService>();
    ps.Set(std::make_unique<engine::SdlPlatform>(w));
    eng->GetService<engine::Renderer>().InitGl();
    eng->GetService<engine::RenderWorld>().set_screenSize(ps.platform().drawableSize());
    eng->scenes().LoadScene("DemoRoom");
    eng->Run(3);
  }
};

void BM_DemoRoomFrame(benchmark::State& state) {
  Demo d;
  for (auto _ : state) {
    d.eng->Frame(1.0f / 60.0f);
    glFinish();  // count the GPU (llvmpipe) work, not just the queueing
  }
  state.counters["draws"] = d.eng->GetService<engine::Renderer>().stats().drawCalls;
}
BENCHMARK(BM_DemoRoomFrame)->Unit(benchmark::kMillisecond);

void BM_DemoRoomDrawListBuild(benchmark::State& state) {
  Demo d;
  auto& r = d.eng->GetService<engine::Renderer>();
  const engine::Camera* cam = engine::Camera::main();
  for (auto _ : state) {
    r.BuildDrawLists(*cam);
    benchmark::DoNotOptimize(r.opaque().data());
  }
  state.counters["items"] = static_cast<double>(r.opaque().size() + r.transparent().size());
}
BENCHMARK(BM_DemoRoomDrawListBuild)->Unit(benchmark::kMicrosecond);

// CPU time of the whole render phase call (list build plus GL command submission), with
// the GPU drained outside the timed region.
void BM_DemoRoomSubmission(benchmark::State& state) {
  Demo d;
  auto& r = d.eng->GetService<engine::Renderer>();
  const engine::Vector2 size = d.eng->GetService<engine::RenderWorld>().screenSize();
  for (auto _ : state) {
    r.Render(size);
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DemoRoomSubmission)->Unit(benchmark::kMicrosecond);

void BM_StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    Demo d;  // engine, window, GL, shaders, content, textures and three frames
    auto& p = d.eng->GetService<engine::PlatformService>().platform();
    p.Present();
    glFinish();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(ms / 1000.0);
  }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
