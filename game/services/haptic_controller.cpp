/*
 * Plays haptic patterns only while a stored preference allows it. The preference is read anew for
 * each request, so a changed switch takes effect at the next pattern. Enabling the component makes
 * it the shared instance and initialises the haptics service.
 */
#include "game/services/haptic_controller.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_io.hpp"
#include "game/services/latest_instance.hpp"

namespace GameAssets::Scripts {

HapticController* HapticController::Instance() { return LatestInstance<HapticController>::Get(); }

void HapticController::OnEnable() {
  LatestInstance<HapticController>::Set(this);
  engine::Haptics::Get().Initialise();
}

// The stored number is inverted, 1 meaning off, so the default of 0 leaves vibration on for a
// player who never touched the switch.
bool HapticController::IsActive() const { return engine::Engine::Get().prefs().GetInt(vibrationKey, 0) == 0; }

void HapticController::Haptic(engine::HapticKind kind) {
  if (IsActive()) engine::Haptics::Get().Play(kind);
}

void HapticController::EnableHaptic() { engine::Engine::Get().prefs().SetInt(vibrationKey, 0); }
void HapticController::DisableHaptic() { engine::Engine::Get().prefs().SetInt(vibrationKey, 1); }

ENGINE_REFLECT(HapticController, "HapticController") {
  type.base<engine::Component>()
      .ENGINE_METHOD(Haptic)
      .ENGINE_METHOD(EnableHaptic)
      .ENGINE_METHOD(DisableHaptic);
}

}  // namespace GameAssets::Scripts
