// The browser backend: what each door of the engine opens onto in the web build, in place
// of engine/desktop (whose backend.cpp defines the same four).
#include <emscripten.h>

#include <stdexcept>

#include "engine/audio/output.hpp"
#include "engine/core/http_transport.hpp"
#include "engine/input/haptics.hpp"
#include "engine/platform/platform.hpp"
#include "engine/web/fetch_transport.hpp"
#include "engine/web/vibrate_haptics.hpp"
#include "engine/web/web_audio_output.hpp"
#include "engine/web/web_platform.hpp"

namespace engine {

std::unique_ptr<Platform> MakeWindowPlatform(const WindowOptions&) {
  // The node build shares this code but has no page to draw on.
  if (!EM_ASM_INT({ return typeof document !== 'undefined'; }))
    throw std::runtime_error("there is no page to draw on under node: run with --headless");
  return std::make_unique<WebPlatform>();
}

std::unique_ptr<AudioOutput> OpenDeviceAudioOutput(std::string& error) { return OpenWebAudioOutput(error); }

std::unique_ptr<HapticsBackend> MakeDeviceHaptics() { return std::make_unique<VibrateHaptics>(); }

std::unique_ptr<HttpTransport> MakeHttpTransport() { return MakeFetchTransport(); }

}  // namespace engine
