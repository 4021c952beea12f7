/*
 * Drives one on/off control over a sound or haptic service. No state is kept here: Toggle asks the
 * service, calls the opposite switch, and Refresh asks again, so the views show what the service
 * reports.
 */
#include "game/meta/settings_toggle.hpp"

#include <fmt/format.h>

#include "engine/core/field_io.hpp"
#include "engine/core/log.hpp"
#include "game/services/haptic_controller.hpp"
#include "game/services/play_sound.hpp"

namespace GameAssets::Scripts::UI {

// Sound wins when both are set. Toggle tests in the same order; if the two differed, a press would
// flip one service and show the other.
bool SettingsToggle::IsOn() const {
  if (sound) return sound->IsActive();
  if (haptic) return haptic->IsActive();
  return false;
}

void SettingsToggle::Toggle() {
  const bool on = IsOn();
  if (sound) {
    on ? sound->DisableSound() : sound->EnableSound();
  } else if (haptic) {
    on ? haptic->DisableHaptic() : haptic->EnableHaptic();
  } else {
    engine::Log::Warning(fmt::format("SettingsToggle on \"{}\": expected sound or haptic to be set", gameObject().name()));
  }
  Refresh();
}

void SettingsToggle::Refresh() {
  const bool on = IsOn();
  if (onView) onView->SetActive(on);
  if (offView) offView->SetActive(!on);
}

ENGINE_REFLECT(SettingsToggle, "SettingsToggle") {
  type.base<engine::Component>()
      .ENGINE_FIELD(sound)
      .ENGINE_FIELD(haptic)
      .ENGINE_FIELD(onView)
      .ENGINE_FIELD(offView)
      .ENGINE_METHOD(Toggle)
      .ENGINE_METHOD(Refresh);
}

}  // namespace GameAssets::Scripts::UI
