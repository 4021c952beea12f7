// The game in a browser page. The page's canvas is the window, the browser calls each
// frame, and the engine lives as long as the page. The sound effects are made here from
// their recipes instead of being downloaded.
//
// The page (and its tests) read the game through the exported sneakling_* functions.
// With "?manual" in the address no frame runs by itself: sneakling_step(n) runs n frames
// of 1/60 s, so a test can replay input frame by frame. "?level=N" opens level N, as the
// desktop's --level does. sneakling_replay(text) plays a recording from the first frame on, as
// the desktop's --replay does, so a test can compare the two pictures frame by frame.
#include <emscripten.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "tools/sounds/sound_recipes.hpp"
#include "engine/audio/wav.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/input/haptics.hpp"
#include "engine/input/recorder_replay.hpp"
#include "engine/input/touch.hpp"
#include "engine/platform/platform.hpp"
#include "engine/runtime/run_loop.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_world.hpp"
#include "engine/web/local_storage_sync.hpp"
#include "engine/render/renderer.hpp"
#include "game/flow/level_loader.hpp"
#include "game/player/player.hpp"
#include "game/player/player_movement.hpp"
#include "game/services/log_controller.hpp"
#include "tools/playback/walkthrough_session.hpp"

namespace {

constexpr const char* kContent = "/content";

struct Page {
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::FrameLoop> loop;
  std::unique_ptr<playback::OutcomeWatch> outcome;
  std::unique_ptr<engine::LocalStorageSync> saved;
  std::unique_ptr<engine::InputReplay> replay;
  std::string probe;  // the last sneakling_probe answer, kept for the caller to read
  bool manual = false;
  double cpuMs = 0;       // the game's own work in the last frame
  double renderMs = 0;    // of which the renderer's (the GL calls, not the GPU's work)
  double renderStart = 0;
};

Page* page = nullptr;

void WriteSounds() {
  namespace fs = std::filesystem;
  fs::create_directories(fs::path(kContent) / "sounds");
  for (const auto& recipe : sounds::SoundRecipes())
    engine::WriteWav16(fs::path(kContent) / "sounds" / (recipe.name + ".wav"), recipe.make().ToPcm());
}

void StepOnce() {
  const double start = emscripten_get_now();
  page->loop->Step();
  page->cpuMs = emscripten_get_now() - start;
  page->saved->Persist();
}

void BrowserFrame() {
  if (!page->manual) StepOnce();
}

// clang-format off
EM_JS(int, sneakling_page_manual, (), { return new URLSearchParams(location.search).has('manual') ? 1 : 0; });
EM_JS(int, sneakling_page_level, (), { return parseInt(new URLSearchParams(location.search).get('level'), 10) || 0; });
EM_JS(void, sneakling_page_started, (), { if (Module.onGameStarted) Module.onGameStarted(); });
EM_JS(void, sneakling_page_failed, (const char* what), { if (Module.onGameFailed) Module.onGameFailed(UTF8ToString(what)); });
// clang-format on

}  // namespace

extern "C" {
// Runs `frames` frames; with `draw`, the last one is drawn (nobody sees the others).
EMSCRIPTEN_KEEPALIVE int sneakling_step(int frames, int draw) {
  if (!page) return 0;
  auto& renderer = page->engine->GetService<engine::Renderer>();
  for (int i = 0; i < frames; ++i) {
    renderer.set_drawing(draw != 0 && i + 1 == frames);
    StepOnce();
  }
  renderer.set_drawing(true);
  return page->loop->frames();
}
EMSCRIPTEN_KEEPALIVE int sneakling_frames() { return page ? page->loop->frames() : 0; }
EMSCRIPTEN_KEEPALIVE double sneakling_game_time() { return page ? page->engine->time().time() : 0; }
EMSCRIPTEN_KEEPALIVE double sneakling_frame_ms() { return page ? page->cpuMs : 0; }
EMSCRIPTEN_KEEPALIVE double sneakling_render_ms() { return page ? page->renderMs : 0; }
EMSCRIPTEN_KEEPALIVE int sneakling_level() { return page ? playback::StoredLevel(*page->engine) : 0; }
// 0 while the level plays, 1 won, 2 lost.
EMSCRIPTEN_KEEPALIVE int sneakling_outcome() {
  if (!page || !page->outcome || !page->outcome->ended()) return 0;
  return page->outcome->won() ? 1 : 2;
}
EMSCRIPTEN_KEEPALIVE int sneakling_pref(const char* key) { return page ? page->engine->prefs().GetInt(key, 0) : 0; }

// 1 when the recording (the text of a --record file) will play from the next frame on.
EMSCRIPTEN_KEEPALIVE int sneakling_replay(const char* text) {
  if (!page) return 0;
  const char* file = "/tmp/replay.recording";
  std::ofstream(file, std::ios::binary) << text;
  try {
    page->replay = std::make_unique<engine::InputReplay>(*page->engine, engine::recording::Read(file));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sneakling_replay: %s\n", e.what());
    return 0;
  }
  return 1;
}

// What a test needs to pick frames and regions, as JSON: the frame, whether the baby crawls
// and whether time is frozen, the outcome, the baby's screen box in drawable pixels from
// the bottom left (its renderers' bounds through the main camera; empty when unseen), and
// the safe-area insets the engine lays the HUD out in (left, right, top, bottom).
EMSCRIPTEN_KEEPALIVE const char* sneakling_probe() {
  if (!page) return "{}";
  bool crawling = false;
  float box[4] = {0, 0, 0, 0};
  if (auto* movement = engine::FindObjectOfType<PlayerMovement>()) crawling = movement->IsCrawling();
  const bool frozen = page->engine->time().timeScale() == 0.0f;  // only the time freeze writes it
  const engine::Camera* camera = engine::Camera::main();
  if (auto* player = engine::FindObjectOfType<Player>(); player && camera) {
    bool any = false;
    for (const auto* r : player->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
      const engine::Bounds b = r->worldBounds();
      for (int corner = 0; corner < 8; ++corner) {
        const engine::Vector3 p{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z};
        const engine::Vector3 s = camera->WorldToScreenPoint(p);
        if (!any) { box[0] = box[2] = s.x; box[1] = box[3] = s.y; any = true; }
        box[0] = std::min(box[0], s.x), box[1] = std::min(box[1], s.y);
        box[2] = std::max(box[2], s.x), box[3] = std::max(box[3], s.y);
      }
    }
  }
  const engine::ScreenInsets in = page->engine->GetService<engine::RenderWorld>().safeInsets();
  page->probe = fmt::format(
      R"({{"frame":{},"crawling":{},"frozen":{},"outcome":{},"baby":[{:.1f},{:.1f},{:.1f},{:.1f}],"insets":[{},{},{},{}]}})",
      page->loop->frames(), crawling, frozen, sneakling_outcome(), box[0], box[1], box[2], box[3], in.left, in.right, in.top,
      in.bottom);
  return page->probe.c_str();
}
}

int main() {
  try {
    WriteSounds();
    engine::EngineOptions options;
    options.contentDir = kContent;
    options.dataDir = "/sneakling";
    options.headless = false;
    page = new Page;
    page->manual = sneakling_page_manual() != 0;
    page->saved = std::make_unique<engine::LocalStorageSync>(options.dataDir / "prefs.json");
    page->saved->Restore();
    const bool writer = engine::LocalStorageSync::ThisTabWrites();
    if (!writer) options.dataHeldBy = "another tab of the game";
    page->engine = std::make_unique<engine::Engine>(options);
    if (writer) page->saved->KeepDamagedCopy();
    engine::Engine& eng = *page->engine;
    GameAssets::Scripts::LogController::Install(eng);
    eng.GetService<engine::PlatformService>().Set(engine::MakeWindowPlatform({}));
    eng.GetService<engine::Renderer>().InitGl();
    // The touch facility listens before any scene's components do, as on the desktop.
    eng.GetService<engine::Touch>();
    if (const int level = sneakling_page_level(); level > 0)
      if (std::string problem = playback::OpenLevelOnNextLoad(eng, level); !problem.empty()) throw std::runtime_error(problem);
    page->outcome = std::make_unique<playback::OutcomeWatch>(eng);
    eng.scenes().LoadScene(NookFramework::LevelLoader::kPersistentScene, engine::LoadSceneMode::Single);
    // The render phase's systems are the renderer's and the UI's; time them together.
    eng.AddSystem(engine::Phase::Render, std::numeric_limits<int>::min(), [] { page->renderStart = emscripten_get_now(); });
    eng.AddSystem(engine::Phase::Render, std::numeric_limits<int>::max(),
                  [] { page->renderMs = emscripten_get_now() - page->renderStart; });
    engine::LoopOptions loop;
    if (page->manual) loop.frameTime = [](std::int64_t) { return 1.0f / 60.0f; };
    loop.firstFramePresented = [] { sneakling_page_started(); };
    page->loop = std::make_unique<engine::FrameLoop>(eng, eng.GetService<engine::PlatformService>().platform(), loop);
    // The browser's animation frames drive the loop; main returns and the page lives on.
    emscripten_set_main_loop(&BrowserFrame, 0, 0);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    sneakling_page_failed(e.what());
    return 1;
  }
  return 0;
}
