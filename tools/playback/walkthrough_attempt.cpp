/*
 * Plays one level in a fresh headless engine and reports how it ended. PlayWalkthrough and
 * PlayRecording each hand Run a factory that builds their input source and its Pacing;
 * PlayRecording first takes level, seed and frame time from the recording. Run points the game at
 * the level, loads the persistent scene and steps frames until there is a win or loss, a reason to
 * give up, or a load error. An engine::ContentError thrown on the way becomes a result with that
 * outcome, so callers read one AttemptResult in each of these cases.
 */
#include "tools/playback/walkthrough_attempt.hpp"

#include <fmt/format.h>

#include <functional>
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/recorder.hpp"
#include "engine/input/recorder_replay.hpp"
#include "engine/input/touch.hpp"
#include "game/flow/level_loader.hpp"
#include "game/player/player.hpp"
#include "game/services/log_controller.hpp"
#include "tools/playback/walkthrough_level_check.hpp"
#include "tools/playback/walkthrough_player.hpp"
#include "tools/playback/walkthrough_scratch_dir.hpp"
#include "tools/playback/walkthrough_session.hpp"

namespace playback {

namespace {

using nlohmann::json;
using Outcome = AttemptResult::Outcome;

// What decides, after each frame, that an attempt without an outcome is over: a reason,
// or empty to go on. It also gives each frame's length.
struct Pacing {
  std::function<std::string(engine::Engine&)> giveUp;
  std::function<float(std::int64_t frame)> frameTime;
};

AttemptResult ContentFailure(int level, std::string message) {
  AttemptResult r;
  r.outcome = Outcome::ContentError;
  r.level = level;
  r.message = std::move(message);
  return r;
}

// `makeInput` builds the input source once the engine exists and returns its pacing.
AttemptResult Run(const AttemptOptions& options, const nlohmann::json& meta,
                  const std::function<Pacing(engine::Engine&, std::shared_ptr<void>&)>& makeInput) {
  const int level = options.level;
  // The guard and the scratch folder are declared before the engine, so they are destroyed after
  // it: the folder must exist for as long as the engine uses it as its data folder.
  LogSwitchGuard logSwitch;
  ScratchDir data("attempt");
  engine::EngineOptions eo;
  eo.contentDir = options.contentDir;
  eo.dataDir = data.path();
  eo.seed = options.seed;
  eo.headless = true;
  eo.durableSaves = false;  // the scratch folder goes at the end
  AttemptResult result;
  result.level = level;
  try {
    engine::Engine eng(eo);
    if (!options.keepLog) GameAssets::Scripts::LogController::Install(eng);
    // The touch facility listens to the platform from the start, as in the window.
    eng.GetService<engine::Touch>();
    // This has to come before the persistent scene is loaded below, because that load opens
    // whichever level is stored.
    if (std::string problem = OpenLevelOnNextLoad(eng, level); !problem.empty()) {
      // The level's own content usually says more (a missing scene, a dangling reference).
      if (std::string levelProblem = CheckLevel(options.contentDir, level); !levelProblem.empty())
        problem = std::move(levelProblem);
      return ContentFailure(level, std::move(problem));
    }
    OutcomeWatch outcome(eng);
    std::unique_ptr<engine::InputRecorder> recorder;
    if (!options.record.empty())
      recorder = std::make_unique<engine::InputRecorder>(eng, options.record, options.frameTime, meta);
    // Holds a WalkthroughPlayer or an InputReplay without Run knowing which; shared_ptr<void>
    // still calls the right destructor. It is declared after the engine because ~WalkthroughPlayer
    // removes its system from an engine that must still exist.
    std::shared_ptr<void> input;
    const Pacing pacing = makeInput(eng, input);
    // The level loads asynchronously beside "Game"; its content errors arrive here.
    std::string loadError;
    // Subscribed before the load starts so that no failure is missed. Only the first message is
    // kept, as later ones may merely follow from it.
    auto failed = eng.scenes().loadFailed().Subscribe([&loadError](const std::string& m) {
      if (loadError.empty()) loadError = m;
    });
    eng.scenes().LoadScene(NookFramework::LevelLoader::kPersistentScene, engine::LoadSceneMode::Single);

    std::string reason;
    while (!outcome.ended() && reason.empty() && loadError.empty()) {
      // The pacing is asked about the frame about to run, hence the count plus one. giveUp is
      // asked only if that frame brought no outcome, so a win in the very frame the time limit
      // runs out is still a win.
      eng.Frame(pacing.frameTime(eng.time().frameCount() + 1));
      if (!outcome.ended()) reason = pacing.giveUp(eng);
    }
    failed.Dispose();
    // A load error outranks an outcome announced in the same frame.
    if (!loadError.empty()) return ContentFailure(level, std::move(loadError));
    input.reset();  // no more input once the attempt is over
    if (outcome.ended()) {
      result.outcome = outcome.won() ? Outcome::Won : Outcome::Lost;
      result.frames = outcome.frame();
    } else {
      result.outcome = Outcome::TimedOut;
      result.frames = eng.time().frameCount();
      result.message = reason;
    }
    if (recorder) recorder->End(OutcomeName(result.outcome));
    result.gameTime = eng.time().time();
    result.frameTime = eng.time().unscaledTime();
    // Without a baby in the scene the optional stays empty, and DescribeResult leaves the position
    // out.
    if (Player* baby = eng.FindObjectOfType<Player>()) result.baby = baby->transform().position();
  } catch (const engine::ContentError& e) {
    return ContentFailure(level, e.what());
  }
  return result;
}

}  // namespace

AttemptResult PlayWalkthrough(const AttemptOptions& options, const Walkthrough& walkthrough) {
  const nlohmann::json meta{{"level", options.level}, {"seed", options.seed}};
  return Run(options, meta, [&](engine::Engine& eng, std::shared_ptr<void>& input) {
    auto player = std::make_shared<WalkthroughPlayer>(eng, walkthrough);
    input = player;
    // The frame time at which the steps ran out, -1 until then. It sits behind a pointer because
    // giveUp must change it, while a lambda's copied captures are const and std::function may copy
    // the lambda.
    auto doneAt = std::make_shared<double>(-1);
    Pacing p;
    p.frameTime = [dt = options.frameTime](std::int64_t) { return dt; };
    p.giveUp = [player, doneAt, &walkthrough](engine::Engine& e) -> std::string {
      const double now = e.time().unscaledTime();
      if (player->state() == WalkthroughPlayer::State::Failed) return player->failure();
      // The settle time counts from the first frame seen as Done: steps that end at 12 s with a
      // settle of 5 s give up at the first frame at or past 17 s.
      if (player->state() == WalkthroughPlayer::State::Done && *doneAt < 0) *doneAt = now;
      if (*doneAt >= 0 && now - *doneAt >= walkthrough.settle)
        return fmt::format("the walkthrough's steps ended and nothing won or lost within {} s", walkthrough.settle);
      if (now >= walkthrough.timeLimit)
        return fmt::format("the time limit of {} s ran out at step {} of {}", walkthrough.timeLimit,
                           player->stepIndex() + 1, walkthrough.steps.size());
      return {};
    };
    return p;
  });
}

int RecordedLevel(const engine::InputRecording& recording, std::string& problem) {
  const json& meta = recording.meta;
  // A missing level, 1.5 or "1" stops here; whole numbers out of range, such as 0 or -3, get the
  // second message below.
  if (!meta.contains("level") || !meta["level"].is_number_integer()) {
    problem = fmt::format("{}: line 1: the header's meta has no \"level\"; expected the level number it was made in",
                          recording.file);
    return 0;
  }
  const json& level = meta["level"];
  // The sign is tested before the conversion, as a negative number read as unsigned would wrap to
  // a huge one.
  if (!level.is_number_unsigned() || level.get<std::uint64_t>() < 1 || level.get<std::uint64_t>() > kMaxLevelNumber) {
    problem = fmt::format("{}: line 1: at /meta/level: expected a level number from 1 to {}, found {}", recording.file,
                          kMaxLevelNumber, level.dump());
    return 0;
  }
  return static_cast<int>(level.get<std::uint64_t>());
}

std::uint64_t RecordedSeed(const engine::InputRecording& recording, std::uint64_t otherwise, std::string& problem) {
  const json& meta = recording.meta;
  if (!meta.contains("seed")) return otherwise;
  if (!meta["seed"].is_number_unsigned()) {
    problem = fmt::format("{}: line 1: at /meta/seed: expected a whole number from 0 to 18446744073709551615, found {}",
                          recording.file, meta["seed"].dump());
    return otherwise;
  }
  return meta["seed"].get<std::uint64_t>();
}

// Takes its options by value because the header's level and seed overwrite them. The seed is read
// only once the level is good, so `problem` holds the first complaint.
AttemptResult PlayRecording(AttemptOptions options, const engine::InputRecording& recording) {
  const nlohmann::json& meta = recording.meta;
  std::string problem;
  options.level = RecordedLevel(recording, problem);
  if (problem.empty()) options.seed = RecordedSeed(recording, options.seed, problem);
  if (!problem.empty()) return ContentFailure(0, std::move(problem));
  if (recording.frameTime) options.frameTime = *recording.frameTime;
  // Also refuses NaN, and keeps the division for settleFrames below from dividing by zero.
  if (!(options.frameTime > 0))
    return ContentFailure(options.level, fmt::format("recording: frame time {} s; expected more than 0", options.frameTime));
  // The end is the latest frame the recording mentions: with an end mark at 300 and a last input
  // at 420 it is 420. Taking back() relies on both lists being in frame order.
  std::int64_t last = std::max<std::int64_t>(recording.endFrame, 0);
  if (!recording.inputs.empty()) last = std::max(last, recording.inputs.back().frame);
  if (!recording.frameTimes.empty()) last = std::max(last, recording.frameTimes.back().first);
  // A fixed number of frames, worked out from the nominal frame time even if single frames have
  // their own lengths: at 0.02 s it is 500, so a recording ending at frame 420 gives up at frame
  // 920.
  const auto settleFrames = static_cast<std::int64_t>(kReplaySettleSeconds / options.frameTime);
  return Run(options, meta, [&, last, settleFrames](engine::Engine& eng, std::shared_ptr<void>& input) {
    input = std::make_shared<engine::InputReplay>(eng, recording);
    Pacing p;
    p.frameTime = [&recording, dt = options.frameTime](std::int64_t frame) { return recording.FrameTime(frame, dt); };
    p.giveUp = [last, settleFrames](engine::Engine& e) -> std::string {
      if (e.time().frameCount() - last < settleFrames) return {};
      return fmt::format("the recording ends at frame {} and nothing won or lost {} frames later", last,
                         settleFrames);
    };
    return p;
  });
}

const char* OutcomeName(AttemptResult::Outcome outcome) {
  switch (outcome) {
    case Outcome::Won: return "won";
    case Outcome::Lost: return "lost";
    case Outcome::TimedOut: return "timed out";
    case Outcome::ContentError: return "content error";
  }
  return "?";
}

std::string DescribeResult(const AttemptResult& r) {
  // Run returns such a result without frames or times filled in, so only the message is worth
  // printing.
  if (r.outcome == Outcome::ContentError) return fmt::format("content error: {}", r.message);
  std::string line = fmt::format("{} Level{} in {:.3f} s of game time ({} frames)", OutcomeName(r.outcome), r.level,
                                 r.gameTime, r.frames);
  if (r.baby) line += fmt::format(", baby at ({:.2f}, {:.2f}, {:.2f})", r.baby->x, r.baby->y, r.baby->z);
  if (!r.message.empty()) line += ": " + r.message;
  return line;
}

// Timed out and bad content share the default: neither says anything about winning or losing.
int ExitStatus(const AttemptResult& r) {
  switch (r.outcome) {
    case Outcome::Won: return 0;
    case Outcome::Lost: return 1;
    default: return 2;
  }
}

}  // namespace playback
