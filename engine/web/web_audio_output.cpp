// Sound in a browser: each frame's mix is queued as a Web Audio buffer, played back to
// back a little ahead of the audio clock. Browsers start an audio context suspended until
// the first touch or key, and the page hidden suspends it; while it is not running, the
// mix is taken at the frame's pace and dropped, so sounds keep their timing.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>

#include "engine/audio/clip.hpp"
#include "engine/web/web_audio_output.hpp"

namespace engine {

namespace {

// clang-format off
EM_JS(int, sneakling_audio_open, (int rate), {
  if (typeof window === 'undefined') return 0;
  const Ctx = window.AudioContext || window.webkitAudioContext;
  if (!Ctx) return 0;
  let ctx;
  try { ctx = new Ctx({sampleRate: rate}); } catch (e) { try { ctx = new Ctx(); } catch (e2) { return 0; } }
  const audio = {ctx: ctx, next: 0, hidden: document.hidden};
  Module.sneaklingAudio = audio;
  const unlock = () => { if (!audio.hidden && ctx.state !== 'running') ctx.resume(); };
  for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown'])
    window.addEventListener(type, unlock, {capture: true});
  document.addEventListener('visibilitychange', () => {
    audio.hidden = document.hidden;
    if (document.hidden) ctx.suspend(); else ctx.resume();
  });
  return 1;
});

// Seconds of sound queued ahead of the clock; -1 while the context is not running.
EM_JS(double, sneakling_audio_queued, (), {
  const a = Module.sneaklingAudio;
  if (!a || a.ctx.state !== 'running') return -1;
  return Math.max(0, a.next - a.ctx.currentTime);
});

EM_JS(void, sneakling_audio_submit, (const float* data, int frames, int rate), {
  const a = Module.sneaklingAudio;
  if (!a || a.ctx.state !== 'running' || frames <= 0) return;
  const buffer = a.ctx.createBuffer(2, frames, rate);
  const left = buffer.getChannelData(0), right = buffer.getChannelData(1);
  const base = data >> 2;
  for (let i = 0; i < frames; ++i) {
    left[i] = HEAPF32[base + 2 * i];
    right[i] = HEAPF32[base + 2 * i + 1];
  }
  const node = a.ctx.createBufferSource();
  node.buffer = buffer;
  node.connect(a.ctx.destination);
  const start = Math.max(a.next, a.ctx.currentTime + 0.01);
  node.start(start);
  a.next = start + frames / rate;
});
// clang-format on

class WebAudioOutput final : public AudioOutput {
 public:
  const char* name() const override { return "webaudio"; }

  int FramesWanted(float dt) override {
    const double queued = sneakling_audio_queued();
    if (queued < 0) return dropped_.FramesWanted(dt);
    // Ahead enough to ride over a slow frame, short enough that a sound follows its cause.
    const double ahead = std::clamp(static_cast<double>(dt) * 3.0, 0.05, 0.2);
    return std::max(0, static_cast<int>((ahead - queued) * kMixRate));
  }

  void Submit(const float* interleaved, int frames) override { sneakling_audio_submit(interleaved, frames, kMixRate); }

 private:
  NullAudioOutput dropped_;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenWebAudioOutput(std::string& error) {
  if (!sneakling_audio_open(kMixRate)) {
    error = "the browser has no Web Audio";
    return nullptr;
  }
  return std::make_unique<WebAudioOutput>();
}

}  // namespace engine
#endif
