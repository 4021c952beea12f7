/*
 * Queues voices, sums them into interleaved stereo and counts what was played. Play and
 * PlayOneShot both hand a voice to Start; Mix and Advance both go through Run, which moves the
 * voices on equally whether or not there is a buffer to fill. Volume and mute are read from the
 * channel during Run, so a change made with SetChannel reaches sounds already playing. Nothing
 * here locks, so calls must not overlap between threads.
 */
#include "engine/audio/mixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

int Mixer::AddChannel() {
  // Freed slots are reused before the list grows, and it never shrinks, so a channel's number
  // stays valid until it is removed.
  for (std::size_t i = 0; i < channels_.size(); ++i)
    if (!channels_[i].used) {
      channels_[i] = Channel{1, false, true};
      return static_cast<int>(i);
    }
  channels_.push_back(Channel{1, false, true});
  return static_cast<int>(channels_.size() - 1);
}

void Mixer::RemoveChannel(int channel) {
  // The voices go first; otherwise the next owner of this slot would inherit them.
  Stop(channel);
  if (channel >= 0 && channel < static_cast<int>(channels_.size())) channels_[static_cast<std::size_t>(channel)].used = false;
}

void Mixer::SetChannel(int channel, float volume, bool mute) {
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
  Channel& c = channels_[static_cast<std::size_t>(channel)];
  c.volume = std::clamp(volume, 0.0f, 1.0f);
  c.mute = mute;
}

Mixer::Mixer() {
  voices_.reserve(64);
  counts_.reserve(64);
}

Mixer::ClipCount& Mixer::CountOf(const std::shared_ptr<const ClipData>& clip) {
  for (ClipCount& c : counts_)
    if (c.clip == clip) return c;
  // The reference points into counts_, so use it at once: a later call that adds an entry may move
  // it.
  return counts_.emplace_back(ClipCount{clip, 0, 0});
}

void Mixer::Start(Voice voice) {
  // An empty clip must not get in: a looping voice of zero frames would never advance and Run
  // would not return.
  if (!voice.clip || voice.clip->samples.empty()) return;
  ++stats_.voicesStarted;
  ++CountOf(voice.clip).plays;
  voices_.push_back(std::move(voice));
}

void Mixer::Play(int channel, std::shared_ptr<const ClipData> clip, float volume, bool loop) {
  // Only the main voice is dropped, so one-shots play on. It goes even when Start then rejects the
  // new clip.
  for (Voice& v : voices_)
    if (v.channel == channel && v.main) v.done = true;
  std::erase_if(voices_, [](const Voice& v) { return v.done; });
  Start(Voice{std::move(clip), 0, volume, channel, true, loop, false});
}

void Mixer::SetLoop(int channel, bool loop) {
  for (Voice& v : voices_)
    if (v.channel == channel && v.main) v.loop = loop;
}

void Mixer::PlayOneShot(int channel, std::shared_ptr<const ClipData> clip, float volume) {
  Start(Voice{std::move(clip), 0, volume, channel, false, false, false});
}

void Mixer::Stop(int channel) {
  std::erase_if(voices_, [channel](const Voice& v) { return v.channel == channel; });
}

bool Mixer::IsPlaying(int channel) const {
  for (const Voice& v : voices_)
    if (v.channel == channel && v.main && !v.done) return true;
  return false;
}

int Mixer::VoicesOn(int channel) const {
  int n = 0;
  for (const Voice& v : voices_) n += v.channel == channel && !v.done ? 1 : 0;
  return n;
}

void Mixer::Mix(float* out, int frames) { Run(out, frames); }

void Mixer::Advance(int frames) { Run(nullptr, frames); }

void Mixer::Run(float* out, int frames) {
  if (frames <= 0) return;
  const std::size_t total = static_cast<std::size_t>(frames) * kChannels;
  if (out) std::fill(out, out + total, 0.0f);
  int sounding = 0, audible = 0;
  for (Voice& v : voices_) {
    if (v.done) continue;
    ++sounding;
    const Channel& ch = channels_[static_cast<std::size_t>(v.channel)];
    const float gain = ch.mute ? 0.0f : v.volume * ch.volume * master_;
    const ClipData& clip = *v.clip;
    const std::size_t clipFrames = clip.frames();
    const bool stereo = clip.channels == 2;
    std::size_t written = 0;
    while (written < static_cast<std::size_t>(frames) && !v.done) {
      // Each pass runs to the end of the clip or of the request. With 64 frames wanted, a
      // 100-frame loop at frame 70 gives 30, wraps, then gives 34; without looping it gives 30 and
      // the rest adds nothing.
      const std::size_t n = std::min(static_cast<std::size_t>(frames) - written, clipFrames - v.frame);
      if (gain > 0 && out) {
        const float* src = clip.samples.data() + v.frame * static_cast<std::size_t>(clip.channels);
        float* dst = out + written * kChannels;
        if (stereo)
          for (std::size_t i = 0; i < n * 2; ++i) dst[i] += src[i] * gain;
        else
          for (std::size_t i = 0; i < n; ++i) {
            dst[2 * i] += src[i] * gain;
            dst[2 * i + 1] += src[i] * gain;
          }
      }
      written += n;
      // The position moves even when muted, so unmuting picks the sound up where it would have
      // been.
      v.frame += n;
      if (v.frame >= clipFrames) {
        if (v.loop)
          v.frame = 0;
        else
          v.done = true;
      }
    }
    if (gain > 0) {
      ++audible;
      CountOf(v.clip).framesHeard += written;
    }
  }
  // Silence needs no clamping, and advancing alone has no samples.
  if (out && sounding > 0) {
    // Clamping waits until all voices are summed: two at 0.7 make 1.4, which becomes 1.
    for (std::size_t i = 0; i < total; ++i) {
      const float s = std::clamp(out[i], -1.0f, 1.0f);
      out[i] = s;
      stats_.peakLevel = std::max(stats_.peakLevel, std::abs(s));
    }
  }
  stats_.framesMixed += static_cast<std::uint64_t>(frames);
  stats_.peakVoices = std::max(stats_.peakVoices, sounding);
  stats_.peakAudibleVoices = std::max(stats_.peakAudibleVoices, audible);
  // Finished voices are erased only here, since erasing inside the loop would invalidate its
  // iterators.
  if (sounding > 0) std::erase_if(voices_, [](const Voice& v) { return v.done; });
}

int Mixer::PlaysOf(const std::string& clip) const {
  int plays = 0;
  // Different clips may share a name, so their counts are added together.
  for (const ClipCount& c : counts_)
    if (c.clip->name == clip) plays += c.plays;
  return plays;
}

std::uint64_t Mixer::FramesHeardOf(const std::string& clip) const {
  std::uint64_t frames = 0;
  for (const ClipCount& c : counts_)
    if (c.clip->name == clip) frames += c.framesHeard;
  return frames;
}

void Mixer::ResetStats() {
  stats_ = Stats{};
  // This also releases the clip data that the entries kept alive.
  counts_.clear();
}

}  // namespace engine
