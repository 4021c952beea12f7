#pragma once
// Haptics in a browser: each pattern as a navigator.vibrate on/off list in milliseconds.
// Browsers vibrate at one strength, so a step's strength only tells buzz from pause.
#include <vector>

#include "engine/input/haptics.hpp"

namespace engine {

// The vibrate list of a pattern: alternating on and off times, starting with on; steps of
// the same kind are joined and a trailing pause dropped.
std::vector<int> VibrationOf(const HapticPattern& pattern);

class VibrateHaptics : public HapticsBackend {
 public:
  void Initialise() override {}
  void Play(const HapticEvent& request) override;
};

}  // namespace engine
