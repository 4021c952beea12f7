// The tool modes: headless attempts print one line and exit 0 won, 1 lost, 2 timed out or
// bad content; windowed ones run the game until the window closes.
#include <fmt/format.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "app/modes.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/file_write.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/log.hpp"
#include "engine/input/recorder.hpp"
#include "engine/input/recorder_replay.hpp"
#include "engine/input/touch.hpp"
#include "engine/platform/platform.hpp"
#include "engine/runtime/run_loop.hpp"
#include "engine/render/renderer.hpp"
#include "game/flow/level_loader.hpp"
#include "game/services/log_controller.hpp"
#include "tools/levels/level_scene.hpp"
#include "tools/playback/walkthrough_attempt.hpp"
#include "tools/playback/walkthrough_level_check.hpp"
#include "tools/playback/walkthrough_scratch_dir.hpp"
#include "tools/playback/walkthrough_session.hpp"

namespace app {

namespace {

playback::AttemptOptions Options(const AttemptFlags& f) {
  playback::AttemptOptions o;
  o.contentDir = f.contentDir;
  o.seed = f.seed;
  o.level = f.level;
  o.record = f.record;
  o.keepLog = f.keepLog;
  return o;
}

int Report(const playback::AttemptResult& r) {
  std::printf("%s\n", playback::DescribeResult(r).c_str());
  return playback::ExitStatus(r);
}

// What a windowed mode keeps alive beside the engine; gone before the engine is.
using Keep = std::shared_ptr<void>;

// The game in a window, with `prepare` run on the engine before "Game" loads.
// `frameTime`, when set, gives each frame its length instead of the real time.
int RunWindow(const AttemptFlags& f, const std::string& dataDir,
              const std::function<std::string(engine::Engine&, Keep&)>& prepare,
              std::function<float(std::int64_t)> frameTime = {}) {
  engine::EngineOptions options;
  options.contentDir = f.contentDir;
  options.dataDir = dataDir;
  options.seed = f.seed;
  options.headless = false;
  engine::Engine eng(options);
  if (!f.keepLog) GameAssets::Scripts::LogController::Install(eng);
  auto& platformService = eng.GetService<engine::PlatformService>();
  engine::WindowOptions window;
  window.fullscreen = f.fullscreen;
  if (f.windowWidth > 0 && f.windowHeight > 0) {
    window.width = f.windowWidth;
    window.height = f.windowHeight;
  }
  platformService.Set(engine::MakeWindowPlatform(window));
  eng.GetService<engine::Renderer>().InitGl();
  eng.GetService<engine::Touch>();
  Keep keep;
  if (std::string problem = prepare(eng, keep); !problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 2;
  }
  eng.scenes().LoadScene(NookFramework::LevelLoader::kPersistentScene, engine::LoadSceneMode::Single);
  engine::LoopOptions loop;
  loop.frames = f.frames;
  loop.screenshot = f.screenshot;
  loop.firstFramePresented = f.firstFramePresented;
  loop.frameTime = frameTime;
  const int status = engine::RunLoop(eng, platformService.platform(), loop);
  keep.reset();
  return status;
}

}  // namespace

int RunWalkthrough(const AttemptFlags& flags) {
  AttemptFlags f = flags;
  try {
    if (f.level <= 0) {
      // The player's stored position, read from their data folder without changing it.
      engine::EngineOptions options;
      options.contentDir = f.contentDir;
      options.dataDir = f.dataDir;
      engine::Engine probe(options);
      f.level = playback::StoredLevel(probe);
    }
    if (f.walkthrough == "auto")
      f.walkthrough = fmt::format("{}/walkthroughs/Level{}.json", f.contentDir, f.level);
    if (!f.record.empty() && engine::SameFile(f.record, f.walkthrough)) {
      std::fprintf(stderr, "--record %s is the walkthrough being played; record into another file\n", f.record.c_str());
      return 2;
    }
    const playback::Walkthrough w = playback::LoadWalkthrough(f.walkthrough);
    return Report(playback::PlayWalkthrough(Options(f), w));
  } catch (const engine::ContentError& e) {
    std::printf("content error: %s\n", e.what());
    return 2;
  }
}

int RunReplay(const AttemptFlags& f) {
  engine::InputRecording recording;
  try {
    recording = engine::recording::Read(f.replay);
  } catch (const engine::ContentError& e) {
    std::printf("content error: %s\n", e.what());
    return 2;
  }
  if (f.headless) return Report(playback::PlayRecording(Options(f), recording));
  // The window takes the recording's frame lengths, so frame K shows what the headless run
  // saw at frame K; real time only paces the frames.
  const float fixed = recording.frameTime.value_or(1.0f / 60.0f);
  playback::ScratchDir data("replay");
  std::string problem;
  const int level = playback::RecordedLevel(recording, problem);
  AttemptFlags seeded = f;
  if (problem.empty()) seeded.seed = playback::RecordedSeed(recording, f.seed, problem);
  if (!problem.empty()) {
    std::printf("content error: %s\n", problem.c_str());
    return 2;
  }
  return RunWindow(seeded, data.path().string(), [&](engine::Engine& eng, Keep& keep) -> std::string {
    if (problem = playback::OpenLevelOnNextLoad(eng, level); !problem.empty()) return problem;
    keep = std::make_shared<engine::InputReplay>(eng, recording);
    return {};
  }, [&recording, fixed](std::int64_t frame) { return recording.FrameTime(frame, fixed); });
}

int RunGameWindow(const AttemptFlags& f) {
  return RunWindow(f, f.dataDir, [&](engine::Engine& eng, Keep&) -> std::string {
    if (f.level > 0) return playback::OpenLevelOnNextLoad(eng, f.level);
    return {};
  });
}

namespace {

// Records from the first frame until the first outcome; the window plays on after it.
class RecordedAttempt {
 public:
  RecordedAttempt(engine::Engine& eng, const std::string& file, int level, std::uint64_t seed, bool& failed)
      : eng_(eng), file_(file), level_(level), failed_(failed),
        recorder_(std::make_unique<engine::InputRecorder>(eng, file, std::nullopt,
                                                          nlohmann::json{{"level", level}, {"seed", seed}})),
        outcome_(eng) {
    system_ = eng.AddSystem(engine::Phase::EndOfFrame, 0, [this] { Check(); });
  }
  ~RecordedAttempt() {
    eng_.RemoveSystem(system_);
    // A window closed mid-attempt keeps what was recorded; a failure to is the run's failure.
    if (recorder_) failed_ = !recorder_->WriteUnfinished();
  }

 private:
  void Check() {
    if (!recorder_ || !outcome_.ended()) return;
    try {
      recorder_->End(outcome_.won() ? "won" : "lost");
    } catch (const engine::ContentError& e) {
      std::fprintf(stderr, "%s\n", e.what());
      failed_ = true;
      recorder_.reset();
      return;
    }
    recorder_.reset();
    std::printf("recorded: %s Level%d at frame %lld, in %s\n", outcome_.won() ? "won" : "lost", level_,
                static_cast<long long>(outcome_.frame()), file_.c_str());
  }

  engine::Engine& eng_;
  std::string file_;
  int level_;
  bool& failed_;
  std::unique_ptr<engine::InputRecorder> recorder_;
  playback::OutcomeWatch outcome_;
  int system_ = 0;
};

}  // namespace

int RunRecordedWindow(const AttemptFlags& f) {
  bool failed = false;
  const int status = RunWindow(f, f.dataDir, [&](engine::Engine& eng, Keep& keep) -> std::string {
    if (f.level > 0)
      if (std::string problem = playback::OpenLevelOnNextLoad(eng, f.level); !problem.empty()) return problem;
    try {
      keep = std::make_shared<RecordedAttempt>(eng, f.record, playback::StoredLevel(eng), f.seed, failed);
    } catch (const engine::ContentError& e) {
      return e.what();
    }
    return {};
  });
  return failed && status == 0 ? 1 : status;
}

int RunLevelCheck(const std::string& contentDir) {
  std::vector<std::string> problems = playback::CheckLevels(contentDir);
  // A built scene that is not what its level file builds would be lost at the next build.
  try {
    for (std::string& stale : levels::StaleLevels(contentDir)) problems.push_back(std::move(stale));
  } catch (const engine::ContentError& e) {
    problems.push_back(e.what());
  }
  for (const std::string& p : problems) std::printf("%s\n", p.c_str());
  if (problems.empty()) std::printf("every level of %s/build.json loads beside Game\n", contentDir.c_str());
  return problems.empty() ? 0 : 1;
}

}  // namespace app
