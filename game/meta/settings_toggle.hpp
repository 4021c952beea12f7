#pragma once
// A settings control for one of the two switches (sound or vibration): shows the stored
// state through an "on" and an "off" view, and flips it when pressed.
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"

namespace NookFramework {
class PlaySound;
}

namespace GameAssets::Scripts {
class HapticController;
}

namespace GameAssets::Scripts::UI {

class SettingsToggle : public engine::Component {
 public:
  void OnEnable() override { Refresh(); }

  // Flips the switch that is set (sound before vibration), then shows the stored state.
  void Toggle();
  void Refresh();
  bool IsOn() const;

  engine::Handle<NookFramework::PlaySound> sound;
  engine::Handle<HapticController> haptic;
  engine::Handle<engine::GameObject> onView;
  engine::Handle<engine::GameObject> offView;
};

}  // namespace GameAssets::Scripts::UI
