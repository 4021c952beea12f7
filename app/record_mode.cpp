// --record FILE in a window: the game at the stored (or --level) level, every input written.
#include <cstdio>
#include <memory>
#include <optional>

#include "app/mode_table.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/load_context.hpp"
#include "engine/input/recorder.hpp"
#include "tools/playback/walkthrough_attempt.hpp"
#include "tools/playback/walkthrough_session.hpp"

namespace app {

namespace {

// Records from the first frame until the first outcome; the window plays on after it.
class RecordedAttempt {
 public:
  RecordedAttempt(engine::Engine& eng, const std::string& file, int level, std::uint64_t seed, bool& failed)
      : eng_(eng), file_(file), level_(level), failed_(failed),
        recorder_(std::make_unique<engine::InputRecorder>(eng, file, std::nullopt,
                                                          nlohmann::json{{"level", level}, {"seed", seed}})),
        outcome_(eng) {
    // The callback holds this object's address, so the object must not move, and the destructor
    // has to take the system out again.
    system_ = eng.AddSystem(engine::Phase::EndOfFrame, 0, [this] { Check(); });
  }
  // The system goes first, so Check cannot run on an object being destroyed. A recorder still set
  // means that no outcome was reached.
  ~RecordedAttempt() {
    eng_.RemoveSystem(system_);
    // A window closed mid-attempt keeps what was recorded; a failure to is the run's failure.
    if (recorder_) failed_ = !recorder_->WriteUnfinished();
  }

 private:
  // recorder_ doubles as the state: once it is reset, later frames return at once and the outcome
  // is written a single time.
  void Check() {
    if (!recorder_ || !outcome_.ended()) return;
    try {
      recorder_->End(outcome_.won() ? "won" : "lost");
    } catch (const engine::ContentError& e) {
      std::fprintf(stderr, "%s\n", e.what());
      failed_ = true;
      // Without this reset the destructor would call WriteUnfinished, and a success there would
      // set failed_ back to false.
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
  // Refers to a local of RunRecordedWindow, which outlives this object: Keep is released before
  // the engine is.
  bool& failed_;
  std::unique_ptr<engine::InputRecorder> recorder_;
  playback::OutcomeWatch outcome_;
  int system_ = 0;
};

int RunRecordedWindow(const AttemptFlags& f) {
  bool failed = false;
  const int status = RunWindow(f, f.dataDir, [&](engine::Engine& eng, Keep& keep) -> std::string {
    // Must come before StoredLevel is read below, so that the recording carries the level --level
    // picked.
    if (f.level > 0)
      if (std::string problem = playback::OpenLevelOnNextLoad(eng, f.level); !problem.empty()) return problem;
    try {
      keep = std::make_shared<RecordedAttempt>(eng, f.record, playback::StoredLevel(eng), f.seed, failed);
    } catch (const engine::ContentError& e) {
      return e.what();
    }
    return {};
  });
  // Read after RunWindow returns, when the destructor has had its say. A status other than 0 is
  // kept; a failed recording turns only a 0 into 1.
  return failed && status == 0 ? 1 : status;
}

}  // namespace

extern const ModeEntry kRecordMode{
    nullptr, opt::kRecord, Headless::Either,
    {opt::kLevel, opt::kSeed, opt::kDataDir, opt::kFrames, opt::kScreenshot, opt::kFullscreen, opt::kWindow, opt::kProfile},
    [](const CommandLine& cl) -> std::string {
      // Either lets a headless --record be picked here, so that the user gets this message about
      // what it lacks.
      return cl.headless ? "--record in a headless run needs --walkthrough and --level N" : "";
    },
    [](CommandLine& cl) { return GuardedRun([&] { return RunRecordedWindow(cl.attempt); }); }};

}  // namespace app
