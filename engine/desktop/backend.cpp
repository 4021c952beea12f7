// The desktop backend: what each door of the engine opens onto in a native build. The web
// build links engine/web in this module's place, whose backend.cpp defines the same four.
#include "engine/audio/output.hpp"
#include "engine/core/http_transport.hpp"
#include "engine/desktop/curl_transport.hpp"
#include "engine/desktop/sdl_audio_output.hpp"
#include "engine/desktop/sdl_platform.hpp"
#include "engine/input/haptics.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

std::unique_ptr<Platform> MakeWindowPlatform(const WindowOptions& options) { return std::make_unique<SdlPlatform>(options); }

std::unique_ptr<AudioOutput> OpenDeviceAudioOutput(std::string& error) { return SdlAudioOutput::Open(error); }

// A desktop does not vibrate: the screen's edges pulse instead (drawn by engine/ui).
std::unique_ptr<HapticsBackend> MakeDeviceHaptics() { return std::make_unique<PulseHaptics>(); }

std::unique_ptr<HttpTransport> MakeHttpTransport() { return MakeCurlTransport(); }

}  // namespace engine
