#include "engine/platform/web/vibrate_haptics.hpp"

#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

std::vector<int> VibrationOf(const HapticPattern& pattern) {
  std::vector<int> out;
  double pending = 0;  // the current run's seconds, not yet rounded
  bool on = true;      // the list starts with a buzz
  for (const HapticStep& s : pattern.steps) {
    const bool buzz = s.strength > 0;
    if (out.empty() && pending == 0 && !buzz) continue;  // a leading pause waits for nothing
    if (buzz != on) {
      out.push_back(static_cast<int>(std::lround(pending * 1000.0)));
      pending = 0;
      on = buzz;
    }
    pending += s.seconds;
  }
  if (on && pending > 0) out.push_back(static_cast<int>(std::lround(pending * 1000.0)));
  return out;
}

#ifdef __EMSCRIPTEN__
namespace {
// clang-format off
EM_JS(void, sneakling_vibrate, (const int* ms, int count), {
  if (!navigator.vibrate) return;
  const list = [];
  for (let i = 0; i < count; ++i) list.push(HEAP32[(ms >> 2) + i]);
  try { navigator.vibrate(list); } catch (e) {}
});
// clang-format on
}  // namespace

void VibrateHaptics::Play(const HapticEvent& request) {
  if (!request.pattern) return;
  const std::vector<int> list = VibrationOf(*request.pattern);
  if (!list.empty()) sneakling_vibrate(list.data(), static_cast<int>(list.size()));
}
#else
void VibrateHaptics::Play(const HapticEvent&) {}
#endif

}  // namespace engine
