/*
 * Prepares an engine for one attempt at a level and notes how the attempt ends. Callers count
 * levels from 1 straight through the chapters, while the level system is set by chapter and index
 * within it, so the number is converted here. The watch must exist before the outcome is
 * announced, since it learns it only through its subscriptions.
 */
#include "tools/playback/walkthrough_session.hpp"

#include <fmt/format.h>

#include "engine/core/load_context.hpp"
#include "engine/core/log.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_system.hpp"
#include "tools/playback/walkthrough_attempt.hpp"

namespace playback {

std::string OpenLevelOnNextLoad(engine::Engine& engine, int n) {
  NookGame::LevelSystem* system = nullptr;
  try {
    system = engine.assets().Load<NookGame::LevelSystem>(kLevelSystemAsset);
  } catch (const engine::ContentError& e) {
    return e.what();
  }
  int before = 0;
  for (std::size_t c = 0; c < system->levels.size(); ++c) {
    const int count = static_cast<int>(system->levels[c].levels.size());
    // With chapters of 5 and 4 levels, n = 7 fails 6 < 5, then passes 6 < 9 and sets chapter 1,
    // index 1. The n >= 1 test keeps zero from matching the first chapter with index -1.
    if (n - 1 < before + count && n >= 1) {
      system->SetLevel(static_cast<int>(c), n - 1 - before);
      return {};
    }
    before += count;
  }
  return fmt::format("{}: level {} is not in the level system's chapters, which hold {} levels", kLevelSystemAsset, n,
                     before);
}

int StoredLevel(engine::Engine& engine) {
  NookGame::LevelSystem* system = engine.assets().TryLoad<NookGame::LevelSystem>(kLevelSystemAsset);
  return system ? system->CurrentLevelIndex() + 1 : 1;
}

LogSwitchGuard::LogSwitchGuard(bool quiet) : enabled_(engine::Log::enabled()) {
  if (quiet) engine::Log::SetEnabled(false);
}
LogSwitchGuard::~LogSwitchGuard() { engine::Log::SetEnabled(enabled_); }

OutcomeWatch::OutcomeWatch(engine::Engine& engine) : engine_(engine) {
  auto* manager = engine.assets().Load<NookGame::GameManager>(kGameManagerAsset);
  if (!manager->onGameWon || !manager->onGameLost)
    throw engine::ContentError(
        fmt::format("{}: onGameWon and onGameLost must be set for an attempt to end", kGameManagerAsset));
  wonSub_ = manager->onGameWon->AsObservable().Subscribe([this](const engine::rx::Unit&) {
    if (won_) return;
    won_ = true;
    frame_ = engine_.time().frameCount();
  });
  // Whichever announcement comes first stands; a later one changes neither the result nor the
  // frame.
  lostSub_ = manager->onGameLost->AsObservable().Subscribe([this](const engine::rx::Unit&) {
    if (won_) return;
    won_ = false;
    frame_ = engine_.time().frameCount();
  });
}

// Both callbacks capture this, so they must be gone before the object is.
OutcomeWatch::~OutcomeWatch() {
  wonSub_.Dispose();
  lostSub_.Dispose();
}

}  // namespace playback
