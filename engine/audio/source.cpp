/*
 * Connects a component to the mixer channel it holds between OnEnable and OnDisable. A set audio_
 * pointer marks the source as enabled: without it the play calls warn and do nothing, Stop is
 * ignored and the queries answer false or zero. Both play calls push the current settings to the
 * channel before starting a voice.
 */
#include "engine/audio/source.hpp"

#include <fmt/format.h>

#include "engine/audio/audio.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace engine {

void AudioSource::OnEnable() {
  audio_ = &Audio::Get();
  // Sync and Play both need the channel number, so registration comes first.
  channel_ = audio_->Register(this);
  Sync(audio_->mixer());
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  if (audio_) audio_->Unregister(this, channel_);
  // Detach resets channel_, so it must follow Unregister, which needs the number.
  Detach();
}

void AudioSource::Sync(Mixer& mixer) {
  mixer.SetChannel(channel_, volume, mute);
  mixer.SetLoop(channel_, loop);
}

bool AudioSource::Ready(const char* operation) const {
  if (audio_) return true;
  Log::Warning(fmt::format("AudioSource.{} on \"{}\": the source is disabled, so nothing plays", operation,
                           gameObject().name()),
               this);
  return false;
}

void AudioSource::Play() {
  if (!Ready("Play")) return;
  // Returning here leaves the current sound running, whereas the mixer's Play would drop it.
  if (!clip || !clip->loaded()) return;
  Mixer& m = audio_->mixer();
  Sync(m);  // a mute set this frame already holds for the first samples
  // The voice's own volume is 1 because the channel already applies `volume`; passing it here
  // would apply it twice.
  m.Play(channel_, clip->data(), 1.0f, loop);
}

void AudioSource::Stop() {
  if (audio_) audio_->mixer().Stop(channel_);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!Ready("PlayOneShot")) return;
  if (!oneShot) {
    Log::Warning(fmt::format("AudioSource.PlayOneShot on \"{}\": no clip given", gameObject().name()), this);
    return;
  }
  if (!oneShot->loaded()) return;
  Mixer& m = audio_->mixer();
  Sync(m);
  m.PlayOneShot(channel_, oneShot->data(), volumeScale);
}

bool AudioSource::isPlaying() const { return audio_ && audio_->mixer().IsPlaying(channel_); }

int AudioSource::voiceCount() const { return audio_ ? audio_->mixer().VoicesOn(channel_) : 0; }

ENGINE_REFLECT(AudioSource, "AudioSource") {
  type.base<Component>()
      .ENGINE_FIELD(clip)
      .ENGINE_FIELD(volume)
      .ENGINE_FIELD(mute)
      .ENGINE_FIELD(loop)
      .ENGINE_FIELD(playOnAwake)
      .ENGINE_METHOD(Play)
      .ENGINE_METHOD(Stop)
      .method("PlayOneShot", ValueKind::ObjectRef, [](AudioSource& s, const Value& v) {
        // The reflected call carries a single value, the clip, so the scale is fixed at 1.
        s.PlayOneShot(ValueTraits<AudioClip*>::From(v), 1.0f);
      });
}

}  // namespace engine
