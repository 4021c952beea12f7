// What each shipped level asks of the GPU in a phone-shaped 9:21 window (540 x 1260 on the
// offscreen GL context): draw calls, triangles and state changes of the scene per frame, the
// mean and the most over the first three seconds of the level, counted by the renderer.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

#include "bench/support/levels.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/profiler.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/desktop/sdl_platform.hpp"
#include "engine/render/render_world.hpp"
#include "engine/render/renderer.hpp"
#include "game/flow/level_loader.hpp"
#include "tools/playback/walkthrough_scratch_dir.hpp"
#include "tools/playback/walkthrough_session.hpp"

namespace {

const std::filesystem::path kContent = SNEAKLING_CONTENT_DIR;

void LevelBudget(benchmark::State& state, int level) {
  engine::Log::SetEcho(false);
  for (auto _ : state) {
    playback::ScratchDir data("render-budget");
    engine::EngineOptions o;
    o.contentDir = kContent;
    o.dataDir = data.path();
    o.durableSaves = false;
    engine::Engine eng(o);
    engine::WindowOptions w;
    w.width = 540;
    w.height = 1260;
    w.vsync = false;
    auto& ps = eng.GetService<engine::PlatformService>();
    ps.Set(std::make_unique<engine::SdlPlatform>(w));
    eng.GetService<engine::Renderer>().InitGl();
    eng.GetService<engine::RenderWorld>().set_screenSize(ps.platform().drawableSize());
    if (const std::string problem = playback::OpenLevelOnNextLoad(eng, level); !problem.empty()) {
      state.SkipWithError(problem.c_str());
      return;
    }
    eng.scenes().LoadScene(NookFramework::LevelLoader::kPersistentScene, engine::LoadSceneMode::Single);
    eng.Run(30);  // the level arrives and settles before counting
    engine::Profiler& profiler = engine::Profiler::Enable();
    profiler.Clear();
    eng.Run(60);
    const engine::Profiler::RenderWork r = profiler.Summarize().render;
    engine::Profiler::Disable();
    state.counters["draws_mean"] = r.drawCallsMean;
    state.counters["draws_max"] = r.drawCallsMax;
    state.counters["triangles_max"] = r.trianglesMax;
    state.counters["state_changes_max"] = r.stateChangesMax;
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  return bench::RunPerLevel(argc, argv, "RenderBudget", LevelBudget);
}
