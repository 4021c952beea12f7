#pragma once
// Haptics in a browser: each pattern as a navigator.vibrate on/off list in milliseconds.
// Browsers vibrate at one strength, so a step's strength only tells buzz from pause.
#include "engine/input/haptics.hpp"

namespace engine {

class VibrateHaptics : public HapticsBackend {
 public:
  void Initialise() override {}
  void Play(const HapticEvent& request) override;
};

}  // namespace engine
