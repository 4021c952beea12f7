#pragma once
// No window: the clock advances only when told, audio is mixed into nothing on demand,
// and every haptic request is recorded.
#include "engine/platform/platform.hpp"

namespace engine {

class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(std::filesystem::path storage = {}) : storage_(std::move(storage)) {}

  bool hasGraphics() const override { return false; }
  Vector2 drawableSize() const override { return size_; }
  void set_drawableSize(Vector2 s) { size_ = s; }
  bool PumpEvents(Engine&) override { return !quit_; }
  void RequestQuit() { quit_ = true; }
  void Present() override { ++presented_; }
  bool focused() const override { return true; }

  double Now() const override { return now_; }
  void Sleep(double seconds) override { now_ += seconds; }
  void Advance(double seconds) { now_ += seconds; }

  std::filesystem::path StorageDir() const override { return storage_; }

  void Haptic(float strength, float seconds) override { haptics_.push_back({strength, seconds, now_}); }
  const std::vector<HapticRequest>& haptics() const { return haptics_; }

  bool OpenAudio(int sampleRate, AudioCallback callback) override;
  void CloseAudio() override { audio_ = nullptr; }
  int audioSampleRate() const override { return sampleRate_; }
  // Pulls `frames` frames from the audio callback, as a device would; returns the buffer.
  const std::vector<float>& MixAudio(int frames);

  int presented() const { return presented_; }

 private:
  std::filesystem::path storage_;
  Vector2 size_{540.0f, 960.0f};
  bool quit_ = false;
  double now_ = 0;
  int presented_ = 0;
  std::vector<HapticRequest> haptics_;
  AudioCallback audio_;
  int sampleRate_ = 48000;
  std::vector<float> mixBuffer_;
};

}  // namespace engine
