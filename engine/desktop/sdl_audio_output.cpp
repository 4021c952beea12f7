/*
 * Plays sound by pushing mixed frames into an SDL device queue instead of being called back. Open
 * starts the audio subsystem and the device; after that the caller asks how many frames are wanted
 * and submits them. The queue's length is the only playback state consulted.
 */
#include "engine/desktop/sdl_audio_output.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/clip.hpp"
#include "engine/desktop/quiet_stderr.hpp"
#include "engine/desktop/sdl_library.hpp"

namespace engine {

namespace {
// Two channels of 4-byte floats make 8 bytes per frame.
constexpr int kBytesPerFrame = 2 * static_cast<int>(sizeof(float));
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
  if (!TryLoadSdl(error)) return nullptr;
  QuietStderr quiet;
  if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = fmt::format("SDL audio did not start: {}", Sdl().SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = nullptr;  // queued: the main thread pushes what it mixed
  SDL_AudioSpec got{};
  // Passing 0 for allowed changes makes SDL convert to the requested format if the hardware
  // differs.
  const SDL_AudioDeviceID device = Sdl().SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (device == 0) {
    error = fmt::format("no audio device opened at {} Hz stereo float: {}", kMixRate, Sdl().SDL_GetError());
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused.
  Sdl().SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device));
}

SdlAudioOutput::~SdlAudioOutput() {
  Sdl().SDL_CloseAudioDevice(device_);
  Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::uint32_t SdlAudioOutput::queuedFrames() const { return Sdl().SDL_GetQueuedAudioSize(device_) / kBytesPerFrame; }

int SdlAudioOutput::FramesWanted(float dt) {
  // Enough ahead to cover a slow frame (the unfocused frame cap) without adding much delay.
  const float ahead = std::clamp(dt * 3.0f, 0.05f, 0.3f);
  const int target = static_cast<int>(ahead * kMixRate);
  const int queued = static_cast<int>(queuedFrames());
  return std::max(0, target - queued);
}

void SdlAudioOutput::Submit(const float* interleaved, int frames) {
  if (frames > 0) Sdl().SDL_QueueAudio(device_, interleaved, static_cast<std::uint32_t>(frames * kBytesPerFrame));
}

}  // namespace engine
