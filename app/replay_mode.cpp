// --replay FILE [--headless]: headless prints the outcome line; in a window it shows the
// attempt frame for frame.
#include <cstdio>

#include "app/mode_table.hpp"
#include "engine/core/load_context.hpp"
#include "engine/input/recorder.hpp"
#include "engine/input/recorder_replay.hpp"
#include "tools/playback/walkthrough_attempt.hpp"
#include "tools/playback/walkthrough_scratch_dir.hpp"
#include "tools/playback/walkthrough_session.hpp"

namespace app {

namespace {

int RunReplay(const AttemptFlags& f) {
  engine::InputRecording recording;
  try {
    recording = engine::recording::Read(f.replay);
  } catch (const engine::ContentError& e) {
    std::printf("content error: %s\n", e.what());
    return 2;
  }
  if (f.headless) return ReportAttempt(playback::PlayRecording(AttemptOptionsOf(f), recording));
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

int RunReplayGuarded(CommandLine& cl) {
  return GuardedRun([&] { return RunReplay(cl.attempt); });
}

}  // namespace

extern const ModeEntry kHeadlessReplayMode{"a headless --replay", opt::kReplay, Headless::Only,
                                    {opt::kHeadless, opt::kSeed, opt::kProfile}, nullptr, RunReplayGuarded};
extern const ModeEntry kWindowedReplayMode{"a windowed --replay", opt::kReplay, Headless::Never,
                                    {opt::kSeed, opt::kFrames, opt::kScreenshot, opt::kFullscreen, opt::kWindow, opt::kProfile},
                                    nullptr, RunReplayGuarded};

}  // namespace app
