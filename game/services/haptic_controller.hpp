#pragma once
// The one place through which the game plays haptic patterns, honouring the player's
// vibration switch ("vibrate-enabled": 0 or absent means on).
#include "engine/core/component.hpp"
#include "engine/input/haptics.hpp"

namespace GameAssets::Scripts {

class HapticController : public engine::Component {
 public:
  // The controller most recently enabled; never cleared.
  static HapticController* Instance();

  void OnEnable() override;

  void Haptic(engine::HapticKind kind);
  // Reads the store on every call.
  bool IsActive() const;
  void EnableHaptic();
  void DisableHaptic();

 private:
  static constexpr const char* vibrationKey = "vibrate-enabled";
};

}  // namespace GameAssets::Scripts
