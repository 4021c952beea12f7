/*
 * Converts a haptic event's pattern to a list of integers and hands it to the browser's
 * navigator.vibrate; without Emscripten, Play does nothing.
 */
#include "engine/web/vibrate_haptics.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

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
  // The JavaScript copies the numbers out of the heap before it returns, so the local vector need
  // not outlive the call.
  if (!list.empty()) sneakling_vibrate(list.data(), static_cast<int>(list.size()));
}
#else
void VibrateHaptics::Play(const HapticEvent&) {}
#endif

}  // namespace engine
