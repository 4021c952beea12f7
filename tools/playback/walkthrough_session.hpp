#pragma once
// What every tool attempt does to an engine before the persistent scene loads, windowed or
// headless: put the stored level position on level N, and watch the game manager for the
// first won or lost announcement.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/rx/disposable.hpp"

namespace playback {

// Sets the stored chapter and level so that the next load of "Game" opens "Level{n}".
// Returns what was wrong (no level system, no such level in its chapters), or empty.
std::string OpenLevelOnNextLoad(engine::Engine& engine, int n);
// The level number (1-based) that the next load of "Game" opens from the stored position.
int StoredLevel(engine::Engine& engine);

// The log switch is process-wide; a tool run leaves it as it found it.
class LogSwitchGuard {
 public:
  explicit LogSwitchGuard(bool quiet = false);
  ~LogSwitchGuard();
  LogSwitchGuard(const LogSwitchGuard&) = delete;
  LogSwitchGuard& operator=(const LogSwitchGuard&) = delete;

 private:
  bool enabled_;
};

class OutcomeWatch {
 public:
  // Throws engine::ContentError when the game manager or its won and lost events are missing.
  explicit OutcomeWatch(engine::Engine& engine);
  ~OutcomeWatch();
  OutcomeWatch(const OutcomeWatch&) = delete;
  OutcomeWatch& operator=(const OutcomeWatch&) = delete;

  bool ended() const { return won_.has_value(); }
  bool won() const { return won_.value_or(false); }
  // The frame that announced it.
  std::int64_t frame() const { return frame_; }

 private:
  engine::Engine& engine_;
  std::optional<bool> won_;
  std::int64_t frame_ = 0;
  engine::rx::Disposable wonSub_, lostSub_;
};

}  // namespace playback
