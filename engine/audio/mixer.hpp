#pragma once
// The software mixer: voices of clips summed into interleaved stereo at kMixRate. Each
// voice belongs to a channel (one per audio source) whose volume and mute apply while it
// sounds. A channel has one main voice (Play replaces it) and any number of one-shots,
// which overlap instead of cutting each other off.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/clip.hpp"

namespace engine {

class Mixer {
 public:
  Mixer();
  static constexpr int kChannels = 2;

  struct Stats {
    std::uint64_t voicesStarted = 0;
    std::uint64_t framesMixed = 0;
    int peakVoices = 0;         // most voices sounding within one mix call
    int peakAudibleVoices = 0;  // the same, counting only voices heard (not muted, not at 0)
    float peakLevel = 0;        // largest absolute output sample
  };

  int AddChannel();
  // Stops the channel's voices and frees it.
  void RemoveChannel(int channel);
  void SetChannel(int channel, float volume, bool mute);

  // Replaces the channel's main voice.
  void Play(int channel, std::shared_ptr<const ClipData> clip, float volume, bool loop);
  void SetLoop(int channel, bool loop);
  void PlayOneShot(int channel, std::shared_ptr<const ClipData> clip, float volume);
  // Stops the main voice and every one-shot of the channel.
  void Stop(int channel);
  bool IsPlaying(int channel) const;  // main voice still sounding
  int VoicesOn(int channel) const;

  void set_masterVolume(float v) { master_ = v < 0 ? 0 : v; }
  float masterVolume() const { return master_; }

  // Overwrites `frames` stereo frames of `out`.
  void Mix(float* out, int frames);
  // Moves every voice on by `frames` as Mix would, with the same counts, but makes no
  // samples (for outputs that drop them).
  void Advance(int frames);

  int voiceCount() const { return static_cast<int>(voices_.size()); }
  const Stats& stats() const { return stats_; }
  // Times each clip (by name) was started, and frames of it that were heard.
  int PlaysOf(const std::string& clip) const;
  std::uint64_t FramesHeardOf(const std::string& clip) const;
  void ResetStats();

 private:
  struct Voice {
    std::shared_ptr<const ClipData> clip;
    std::size_t frame = 0;
    float volume = 1;
    int channel = 0;
    bool main = false;
    bool loop = false;
    bool done = false;
  };
  struct Channel {
    float volume = 1;
    bool mute = false;
    bool used = false;
  };
  struct ClipCount {
    std::shared_ptr<const ClipData> clip;
    int plays = 0;
    std::uint64_t framesHeard = 0;
  };
  void Start(Voice voice);
  ClipCount& CountOf(const std::shared_ptr<const ClipData>& clip);
  void Run(float* out, int frames);  // out null: advance only

  std::vector<Channel> channels_;
  std::vector<Voice> voices_;
  // One entry per clip played, found by the clip rather than its name, so a sound that
  // starts during play allocates nothing once a level's few clips are in.
  std::vector<ClipCount> counts_;
  float master_ = 1;
  Stats stats_;
};

}  // namespace engine
