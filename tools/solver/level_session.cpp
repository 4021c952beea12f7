/*
 * Sets up an engine for one level attempt, advances it by a fixed frame time and tears it down in
 * dependency order. Construct it, attach input, call Start once, then call Frame repeatedly; a
 * failed load surfaces from Frame.
 */
#include "tools/solver/level_session.hpp"

#include "engine/core/load_context.hpp"
#include "engine/input/touch.hpp"
#include "game/flow/level_loader.hpp"
#include "game/player/player.hpp"
#include "game/services/log_controller.hpp"

namespace solver {

LevelSession::LevelSession(const std::filesystem::path& contentDir, int level, std::uint64_t seed)
    : level_(level), data_("solver"), quiet_(true) {
  engine::EngineOptions eo;
  eo.contentDir = contentDir;
  eo.dataDir = data_.path();
  eo.seed = seed;
  eo.headless = true;
  engine_ = std::make_unique<engine::Engine>(eo);
  GameAssets::Scripts::LogController::Install(*engine_);
  engine_->GetService<engine::Touch>();
  if (std::string problem = playback::OpenLevelOnNextLoad(*engine_, level); !problem.empty())
    throw engine::ContentError(problem);
  outcome_ = std::make_unique<playback::OutcomeWatch>(*engine_);
  // Kept for Frame to throw once the engine's frame is over, not from inside the callback; the
  // first message wins.
  failed_ = engine_->scenes().loadFailed().Subscribe([this](const std::string& m) {
    if (loadError_.empty()) loadError_ = m;
  });
}

LevelSession::~LevelSession() {
  // The callback holds this and the watch was built on the engine, so both go before the engine
  // does.
  failed_.Dispose();
  outcome_.reset();
  engine_.reset();
}

void LevelSession::Start() {
  engine_->scenes().LoadScene(NookFramework::LevelLoader::kPersistentScene, engine::LoadSceneMode::Single);
}

void LevelSession::Frame() {
  engine_->Frame(kFrameTime);
  if (!loadError_.empty()) throw engine::ContentError(loadError_);
}

Player* LevelSession::baby() {
  Player* p = engine_->FindObjectOfType<Player>();
  return p && p->IsLevelLoaded() ? p : nullptr;
}

}  // namespace solver
