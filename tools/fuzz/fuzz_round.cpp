/*
 * Runs one round on possibly damaged content and sorts the end into clean, refused with a content
 * error, or a finding. A round plays a level in a headless engine with scripted touches, or reads
 * a walkthrough or a recording; all three go through one guard that turns exceptions into results.
 * Kept cases are replayed by laying their files over a fresh copy of the content, running the
 * round they name and comparing its message with the expected one.
 */
#include "tools/fuzz/fuzz_round.hpp"

#include <fmt/format.h>

#include <exception>

#include "engine/core/engine.hpp"
#include "engine/core/json_file.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/log.hpp"
#include "engine/input/recorder_format.hpp"
#include "engine/input/touch.hpp"
#include "game/flow/level_loader.hpp"
#include "tools/playback/walkthrough.hpp"
#include "tools/playback/walkthrough_attempt.hpp"
#include "tools/playback/walkthrough_scratch_dir.hpp"
#include "tools/playback/walkthrough_session.hpp"

namespace fuzz {

namespace {

// Runs `body`, sorting what it throws into the three outcomes.
template <class F>
RoundResult Guarded(F&& body) {
  // The body gets the result by reference, because some refusals arrive as strings and not as
  // exceptions; a body that neither throws nor writes to it leaves the result as constructed.
  RoundResult r;
  try {
    body(r);
  } catch (const engine::ContentError& e) {
    // Handled ahead of the general exception below, so a proper refusal is not counted as a
    // finding.
    r.kind = RoundResult::Kind::ContentError;
    r.message = e.what();
  } catch (const std::exception& e) {
    r.kind = RoundResult::Kind::Finding;
    r.message = fmt::format("uncaught {}: {}", typeid(e).name(), e.what());
  } catch (...) {
    r.kind = RoundResult::Kind::Finding;
    r.message = "uncaught exception of an unknown type";
  }
  return r;
}

}  // namespace

RoundResult PlayLevel(const std::filesystem::path& contentDir, int level, int frames) {
  // Declared outside the guarded body, as is the scratch folder, so both outlive the engine, which
  // is destroyed when the body returns or throws.
  playback::LogSwitchGuard quiet(true);
  playback::ScratchDir data("fuzz");
  return Guarded([&](RoundResult& r) {
    engine::EngineOptions o;
    o.contentDir = contentDir;
    o.dataDir = data.path();
    o.headless = true;
    engine::Engine eng(o);
    engine::Touch& touch = eng.GetService<engine::Touch>();
    // Level 0 or below skips the choice of a level and just loads the persistent scene.
    if (level > 0)
      if (std::string problem = playback::OpenLevelOnNextLoad(eng, level); !problem.empty()) {
        r.kind = RoundResult::Kind::ContentError;
        r.message = problem;
        return;
      }
    std::string loadError;
    auto failed = eng.scenes().loadFailed().Subscribe([&loadError](const std::string& m) {
      // Keeps the first failure only; later ones may merely follow from it, and the frame loop
      // stops on it anyway.
      if (loadError.empty()) loadError = m;
    });
    // Comes after the subscription, so a failure raised during this very call is caught too.
    eng.scenes().LoadScene(NookFramework::LevelLoader::kPersistentScene, engine::LoadSceneMode::Single);
    const engine::Vector2 centre = touch.screenSize() * 0.5f;
    for (int f = 1; f <= frames && loadError.empty(); ++f) {
      // Start the attempt, then steer up and to the side, lift, and touch again.
      if (f == 10) touch.InjectDown(0, centre);
      // The sideways offset grows by 4 a frame and starts again every 20 frames: frame 25 gives 5
      // * 4 = 20, frame 39 gives 76, frame 40 gives 0. The upward part stays at 120.
      if (f > 10 && f < 60) touch.InjectMove(0, centre + engine::Vector2(static_cast<float>(f % 20) * 4.0f, 120.0f));
      if (f == 60) touch.InjectUp(0, centre);
      if (f == 70) touch.InjectDown(1, centre);
      eng.Frame(1.0f / 60.0f);
    }
    // The handler holds a reference to the local `loadError`, so it is detached before that goes
    // out of scope.
    failed.Dispose();
    if (!loadError.empty()) {
      r.kind = RoundResult::Kind::ContentError;
      r.message = loadError;
    }
  });
}

RoundResult ReadWalkthrough(const std::filesystem::path& file) {
  return Guarded([&](RoundResult&) { playback::LoadWalkthrough(file); });
}

RoundResult ReadRecording(const std::filesystem::path& file) {
  return Guarded([&](RoundResult& r) {
    const engine::InputRecording recording = engine::recording::Read(file);
    std::string problem;
    // Both calls are made for `problem`, not for their return values. The seed is looked at only
    // if the level was accepted, so the first message is not overwritten.
    playback::RecordedLevel(recording, problem);
    if (problem.empty()) playback::RecordedSeed(recording, 1, problem);
    if (!problem.empty()) {
      r.kind = RoundResult::Kind::ContentError;
      r.message = problem;
    }
  });
}

// Returns an empty string when the case still ends in the expected content error, otherwise the
// reason it does not. `workDir` is wiped on the way.
std::string ReplayCase(const std::filesystem::path& caseDir, const std::filesystem::path& contentDir,
                       const std::filesystem::path& workDir) {
  namespace fs = std::filesystem;
  nlohmann::json kept;
  try {
    kept = engine::ReadJsonFile(caseDir / "case.json");
  } catch (const engine::ContentError& e) {
    return e.what();
  }
  const std::string run = kept.value("run", std::string("level"));
  const std::string file = kept.value("file", std::string());
  const std::string expect = kept.value("expect", std::string());
  // Must run before the case's files are laid over it, as it empties the folder first.
  CopyContent(contentDir, workDir);
  for (auto& entry : fs::recursive_directory_iterator(caseDir)) {
    if (!entry.is_regular_file() || entry.path().filename() == "case.json") continue;
    // Keeps the place within the case folder: prefabs/Baby.json in the case replaces
    // prefabs/Baby.json in the copy. The folder is created first because a case may add a file in
    // a folder the content does not have.
    const fs::path target = workDir / fs::relative(entry.path(), caseDir);
    fs::create_directories(target.parent_path());
    fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
  }
  RoundResult r;
  if (run == "walkthrough")
    r = ReadWalkthrough(workDir / file);
  else if (run == "recording")
    r = ReadRecording(workDir / file);
  else
    r = PlayLevel(workDir, kept.value("level", 1), kept.value("frames", 90));
  // A clean round fails as well as a finding: the case was kept for a refusal, so content that is
  // now accepted counts as a change.
  if (r.kind != RoundResult::Kind::ContentError)
    return fmt::format("{}: expected a content error, {}", caseDir.string(),
                       r.kind == RoundResult::Kind::Clean ? "the round ended clean" : r.message);
  if (r.message.find(expect) == std::string::npos)
    return fmt::format("{}: expected a message with \"{}\", found: {}", caseDir.string(), expect, r.message);
  return {};
}

// Deletes everything under `to` first, so no file from an earlier round survives; `to` must be a
// folder that can be lost and must not contain `from`.
void CopyContent(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::remove_all(to);
  std::filesystem::create_directories(to);
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

}  // namespace fuzz
