#pragma once
// Where mixed sound goes. The mixer runs on the main thread once per frame and hands the
// output as many frames as it asks for, so no audio thread ever touches engine state
// (the web backend will feed Web Audio the same way).
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual const char* name() const = 0;
  // Stereo frames at kMixRate to mix now, after a frame of `dt` seconds.
  virtual int FramesWanted(float dt) = 0;
  virtual void Submit(const float* interleaved, int frames) = 0;
  // False for an output that drops what it is given: the mixer then only advances its
  // voices and Discard stands in for Submit.
  virtual bool WantsSamples() const { return true; }
  virtual void Discard(int frames) {}
};

// Headless: takes exactly the frames that the frame time is worth and drops them. Unless
// told to listen (tests that check levels), it asks for no samples at all.
class NullAudioOutput : public AudioOutput {
 public:
  bool listen = false;
  const char* name() const override { return "null"; }
  int FramesWanted(float dt) override;
  void Submit(const float* interleaved, int frames) override;
  bool WantsSamples() const override { return listen; }
  void Discard(int frames) override { frames_ += static_cast<std::uint64_t>(frames); }
  std::uint64_t framesSubmitted() const { return frames_; }
  std::uint64_t nonSilentFrames() const { return nonSilent_; }

 private:
  double owed_ = 0;
  std::uint64_t frames_ = 0;
  std::uint64_t nonSilent_ = 0;
};

// The sound device of this build's backend: SDL's on the desktop, Web Audio in a browser.
// Null, with the reason in `error`, when none opens.
std::unique_ptr<AudioOutput> OpenDeviceAudioOutput(std::string& error);

}  // namespace engine
