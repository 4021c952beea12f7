/*
 * Plays a walkthrough in a fresh LevelSession and logs it. Each pass of the loop advances one
 * frame, notes newly begun steps, samples the baby and then checks the ways to stop: level ended,
 * walkthrough failed, time limit. Nothing is traced until the first step is over, and times in the
 * log count from that moment.
 */
#include "tools/solver/run_log.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "game/player/player.hpp"
#include "game/player/player_hide_handler.hpp"
#include "tools/playback/walkthrough_player.hpp"

namespace solver {

RunLog PlayAndLog(const std::filesystem::path& contentDir, int level, const playback::Walkthrough& walkthrough,
                  double limitSeconds, const std::function<void(LevelSession&, int tick)>& everyTick) {
  RunLog log;
  // A step that never begins keeps -1.
  log.stepStarts.assign(walkthrough.steps.size(), -1.0);
  LevelSession session(contentDir, level);
  playback::WalkthroughPlayer player(session.engine(), walkthrough);
  session.Start();
  double start = -1;
  std::size_t seenSteps = 0;
  std::int64_t frames = 0;
  bool wasSeen = false;
  double endedAt = -1;
  while (true) {
    session.Frame();
    const double now = session.time();
    const std::size_t index = player.stepIndex();
    if (start < 0 && index >= 1) {
      start = now;
      log.stepStarts[0] = 0;
      seenSteps = 1;
    }
    if (start < 0) {
      // Ends a run whose first step never completes, as limitSeconds is only checked after the
      // start.
      if (now > 20) {
        log.failure = "the level never started";
        break;
      }
      continue;
    }
    // A step begins in the frame after the one that ended its predecessor.
    for (; seenSteps < walkthrough.steps.size() && seenSteps <= index; ++seenSteps)
      log.stepStarts[seenSteps] = now - start;
    Player* baby = session.baby();
    if (baby) {
      const bool seen = baby->IsDetected();
      const engine::Vector3 p = baby->transform().position();
      // Logs the change to seen, not each frame of it; going out of view and being seen again adds
      // another entry.
      if (seen && !wasSeen) log.seenAt.push_back({p.x, p.z});
      wasSeen = seen;
      // Frames count from the start, so the first one is tick 0; with no baby the tick passes
      // without a trace point or callback.
      if (frames % kFramesPerTick == 0) {
        TracePoint tp;
        tp.t = now - start;
        tp.at = {p.x, p.z};
        tp.seen = seen;
        tp.carrying = baby->IsStealed();
        if (auto* hide = baby->gameObject().GetComponent<PlayerHideHandler>()) tp.hidden = hide->enabled() && hide->IsHided();
        log.trace.push_back(tp);
        if (everyTick) everyTick(session, static_cast<int>(frames / kFramesPerTick));
      }
    }
    ++frames;
    if (session.ended() && endedAt < 0) {
      endedAt = now;
      log.ended = true;
      log.won = session.won();
      log.endTime = now - start;
      break;
    }
    if (player.state() == playback::WalkthroughPlayer::State::Failed) {
      log.failure = player.failure();
      break;
    }
    if (now - start > limitSeconds) break;
  }
  return log;
}

}  // namespace solver
