#include "game/services/log_controller.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace GameAssets::Scripts {

void LogController::Install(engine::Engine& engine) {
  // first() ends the subscription after the first scene; it needs no handle of its own.
  engine.scenes().sceneLoaded().AsObservable().first().Subscribe([](const engine::SceneLoaded&) { SetupLogging(); });
}

void LogController::SetupLogging() {
  engine::Log::Info("Setting up logs");
  engine::Log::SetEnabled(false);
}

}  // namespace GameAssets::Scripts
