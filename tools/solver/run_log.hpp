#pragma once
// A walkthrough played headless with everything a tool wants to know about it: when each
// step began, where the baby went, where it was seen and where it hid. Times count from the
// start touch, in frame time; ticks are tenths of a second from it.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "tools/playback/walkthrough.hpp"
#include "tools/solver/level_session.hpp"

namespace solver {

inline constexpr double kTick = 0.1;
inline constexpr int kFramesPerTick = 6;

struct TracePoint {
  double t = 0;
  engine::Vector2 at{0};
  bool seen = false, hidden = false, carrying = false;
};

struct RunLog {
  bool ended = false, won = false;
  double endTime = 0;
  std::vector<double> stepStarts;  // per step; negative when the step was never reached
  std::vector<TracePoint> trace;   // one a tick
  std::vector<engine::Vector2> seenAt;  // where the baby was each time a cone caught it
  std::string failure;             // a step that could not be done
};

// Plays `walkthrough` on level `level` until it is won or lost, its steps fail, or
// `limitSeconds` pass after the start. `everyTick` sees the session at each tick.
RunLog PlayAndLog(const std::filesystem::path& contentDir, int level, const playback::Walkthrough& walkthrough,
                  double limitSeconds, const std::function<void(LevelSession&, int tick)>& everyTick = {});

}  // namespace solver
