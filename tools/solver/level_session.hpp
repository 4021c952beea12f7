#pragma once
// One headless attempt at a level that a tool drives frame by frame: fresh saved data, the
// level opened by the persistent scene, input from whatever the tool attaches, and the
// outcome watched. Set up as the walkthrough runner sets up an attempt, so that what a tool
// finds here replays there frame for frame.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/rx/disposable.hpp"
#include "tools/playback/walkthrough_scratch_dir.hpp"
#include "tools/playback/walkthrough_session.hpp"

class Player;

namespace solver {

class LevelSession {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  // Throws engine::ContentError when the level cannot be opened.
  LevelSession(const std::filesystem::path& contentDir, int level, std::uint64_t seed = 1);
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  engine::Engine& engine() { return *engine_; }
  // Loads the persistent scene (and through it the level); call once input is attached.
  void Start();
  // One frame; throws engine::ContentError when the level failed to load.
  void Frame();
  bool ended() const { return outcome_->ended(); }
  bool won() const { return outcome_->won(); }
  // The level's baby once the level is there and has announced itself, else null.
  Player* baby();
  double time() const { return engine_->time().unscaledTime(); }

 private:
  int level_;
  playback::ScratchDir data_;
  playback::LogSwitchGuard quiet_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<playback::OutcomeWatch> outcome_;
  engine::rx::Disposable failed_;
  std::string loadError_;
};

}  // namespace solver
