#include "game/services/haptic_controller.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"

namespace GameAssets::Scripts {

namespace {
// Per engine, so that a test's fresh engine starts without a controller. Never cleared
// while the engine lives: a destroyed controller stays the instance (and reads as null
// through the handle).
struct HapticInstance : engine::Service {
  explicit HapticInstance(engine::Engine&) {}
  engine::Handle<HapticController> current;
};
}  // namespace

HapticController* HapticController::Instance() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  return engine::Engine::Get().GetService<HapticInstance>().current.get();
}

void HapticController::OnEnable() {
  engine::Engine::Get().GetService<HapticInstance>().current.reset(this);
  engine::Haptics::Get().Initialise();
}

bool HapticController::IsActive() const { return engine::Engine::Get().prefs().GetInt(vibrationKey, 0) == 0; }

void HapticController::Haptic(engine::HapticKind kind) {
  if (IsActive()) engine::Haptics::Get().Play(kind);
}

void HapticController::EnableHaptic() { engine::Engine::Get().prefs().SetInt(vibrationKey, 0); }
void HapticController::DisableHaptic() { engine::Engine::Get().prefs().SetInt(vibrationKey, 1); }

ENGINE_REFLECT(HapticController, "HapticController") {
  type.base<engine::Component>()
      .method("Haptic", &HapticController::Haptic)
      .method("EnableHaptic", &HapticController::EnableHaptic)
      .method("DisableHaptic", &HapticController::DisableHaptic);
}

}  // namespace GameAssets::Scripts
