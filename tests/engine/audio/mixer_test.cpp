/*
 * Plays clips of known level through audio sources, advances a headless engine by frames or
 * seconds, and compares what the mixer and the null output counted with figures worked out by
 * hand. The mixer keeps plays, frames heard and peaks until ResetStats, while the output's own
 * counters run on through a whole test. The last two tests leave the fixture: one loads clips from
 * a content folder, the other opens the SDL output on its dummy driver.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/audio/audio.hpp"
#include "engine/audio/source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/desktop/sdl_audio_output.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

// One channel at the mixer's own rate, so samples and frames are the same count: 0.5 s gives
// exactly 0.5 * kMixRate frames, and tests can compare frame counts without a tolerance.
PcmData Constant(float value, double seconds) {
  PcmData pcm;
  pcm.sampleRate = kMixRate;
  pcm.channels = 1;
  pcm.samples.assign(static_cast<std::size_t>(seconds * kMixRate), value);
  return pcm;
}

// Headless engine, one audio source, and clips of constant level so sums are exact.
class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& assets = engine->assets();
    // The mixer's counters are looked up by the name given to FromPcm ("long"), not by the asset
    // path ("test/long").
    longClip = static_cast<AudioClip*>(assets.Add("test/long", AudioClip::FromPcm(Constant(0.25f, 0.5), "long")));
    otherClip = static_cast<AudioClip*>(assets.Add("test/other", AudioClip::FromPcm(Constant(0.125f, 0.5), "other")));
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    output().listen = true;  // these tests check the samples
  }
  Mixer& mixer() { return Audio::Get().mixer(); }
  // Dereferences the cast result, so it may only be called while the engine's output is a
  // NullAudioOutput.
  NullAudioOutput& output() { return *Audio::Get().outputAs<NullAudioOutput>(); }

  TestEngine engine;
  AudioClip* longClip = nullptr;
  AudioClip* otherClip = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioFixture, TwoOverlappingOneShotsAreBothHeard) {
  ASSERT_NE(Audio::Get().outputAs<NullAudioOutput>(), nullptr) << "headless mixes into nothing";
  source->PlayOneShot(longClip);
  engine.Frames(5);  // the first is still sounding when the second starts
  source->PlayOneShot(otherClip, 0.5f);
  engine.Frames(1);
  EXPECT_EQ(source->voiceCount(), 2);
  EXPECT_EQ(mixer().stats().peakAudibleVoices, 2);
  EXPECT_EQ(mixer().PlaysOf("long"), 1);
  EXPECT_EQ(mixer().PlaysOf("other"), 1);
  // The first clip has sounded for 5 + 1 frames of 1/60 s; the 2 allows for rounding to whole
  // samples.
  EXPECT_GT(mixer().FramesHeardOf("long"), 6u * kMixRate / 60 - 2);
  EXPECT_GT(mixer().FramesHeardOf("other"), 0u);
  // Both in the sum: 0.25 + 0.125 * 0.5.
  EXPECT_NEAR(mixer().stats().peakLevel, 0.3125f, 1e-6f);

  engine.Seconds(1.0);
  EXPECT_EQ(source->voiceCount(), 0) << "finished one-shots are dropped";
  // Exactly the clip's length: counting stops at its last sample, not at the end of the engine
  // frame it falls in.
  EXPECT_EQ(mixer().FramesHeardOf("long"), static_cast<std::uint64_t>(0.5 * kMixRate));
  EXPECT_EQ(mixer().FramesHeardOf("other"), static_cast<std::uint64_t>(0.5 * kMixRate));
  // Within one sample over the whole run, so fractions of a sample left by single frames must not
  // add up to a drift.
  EXPECT_NEAR(static_cast<double>(output().framesSubmitted()), engine->time().unscaledTime() * kMixRate, 1.0);
}

TEST_F(AudioFixture, AnOutputThatDropsSamplesGetsNoneButTheVoicesRunTheSame) {
  struct Run {
    int voices;
    std::uint64_t heardLong, heardOther, submitted, nonSilent;
    float peak;
  };
  // Plays the same script for either setting: 20 audible frames, then 20 muted ones. The 40 frames
  // last about 0.67 s, longer than the 0.5 s clips, so the one-shot ends during the mute and only
  // the looping voice remains.
  auto play = [&](bool listen) {
    output().listen = listen;
    source->clip = otherClip;
    source->loop = true;
    source->Play();
    source->PlayOneShot(longClip);
    engine.Frames(20);
    source->mute = true;
    engine.Frames(20);
    // Read before Stop, which would drop the voices being counted.
    Run r{source->voiceCount(), mixer().FramesHeardOf("long"), mixer().FramesHeardOf("other"),
          output().framesSubmitted(), output().nonSilentFrames(), mixer().stats().peakLevel};
    source->Stop();
    source->mute = false;
    // Lets the second run count from zero. The output's counters are not reset by this, which the
    // checks below rely on.
    mixer().ResetStats();
    return r;
  };
  // The listening run goes first: the output's non-silent count carries over, so an unchanged
  // count after the second run proves that run added nothing.
  const Run listened = play(true);
  const Run dropped = play(false);
  EXPECT_EQ(dropped.voices, listened.voices);
  EXPECT_EQ(dropped.heardLong, listened.heardLong);
  EXPECT_EQ(dropped.heardOther, listened.heardOther);
  EXPECT_GT(listened.nonSilent, 0u);
  EXPECT_EQ(dropped.nonSilent, listened.nonSilent) << "no sample reached the output the second time";
  EXPECT_EQ(dropped.peak, 0.0f);
  // The submitted count covers both runs, hence the comparison with the engine's total time.
  EXPECT_NEAR(static_cast<double>(dropped.submitted), engine->time().unscaledTime() * kMixRate, 1.0)
      << "the frames are still taken at the frame time's rate";
}

TEST_F(AudioFixture, PlayRestartsTheSourcesClipButLeavesItsOneShots) {
  source->clip = longClip;
  source->PlayOneShot(otherClip);
  source->Play();
  engine.Frames(2);
  source->Play();  // replaces the main voice only
  engine.Frames(1);
  EXPECT_EQ(source->voiceCount(), 2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(mixer().PlaysOf("long"), 2);
  // Two at most, even across the restart: the old main voice is gone before the new one counts,
  // otherwise the peak would be three.
  EXPECT_EQ(mixer().stats().peakVoices, 2);
}

TEST_F(AudioFixture, MuteAndVolumeApplyToEverythingTheSourcePlays) {
  source->mute = true;
  source->PlayOneShot(longClip);
  source->clip = otherClip;
  source->Play();
  engine.Frames(3);
  EXPECT_EQ(mixer().FramesHeardOf("long"), 0u) << "a muted source is silent, one-shots included";
  EXPECT_EQ(mixer().FramesHeardOf("other"), 0u);
  EXPECT_EQ(output().nonSilentFrames(), 0u);
  EXPECT_EQ(source->voiceCount(), 2) << "muted voices still run";

  source->mute = false;
  source->volume = 0.5f;
  // Starts the peak afresh, so that it describes only the frame played at half volume. Both voices
  // began before the change, so this also shows that volume reaches voices already playing: (0.25
  // + 0.125) * 0.5 = 0.1875.
  mixer().ResetStats();
  engine.Frames(1);
  EXPECT_NEAR(mixer().stats().peakLevel, (0.25f + 0.125f) * 0.5f, 1e-6f);
}

TEST_F(AudioFixture, LoopingAndStopping) {
  source->clip = otherClip;
  source->loop = true;
  source->Play();
  // 1.2 s takes the 0.5 s clip through two full passes and 0.2 s into a third, so about 0.3 s is
  // left when loop is cleared; the 0.6 s below outlasts that.
  engine.Seconds(1.2);
  EXPECT_TRUE(source->isPlaying()) << "a looping clip outlasts its length";
  EXPECT_GT(mixer().FramesHeardOf("other"), static_cast<std::uint64_t>(kMixRate));
  source->loop = false;  // ends at the end of the current pass
  engine.Seconds(0.6);
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  source->PlayOneShot(longClip);
  // Unlike Play, which replaces only the main voice, Stop ends the one-shots as well.
  source->Stop();
  EXPECT_EQ(source->voiceCount(), 0);
}

TEST_F(AudioFixture, PlayOnAwakeAndDisabling) {
  GameObject* go = GameObject::Create("Ambience");
  // Deactivated before the source is added, so the clip can be set before the source is first
  // enabled and playOnAwake acts.
  go->SetActive(false);
  auto* ambience = go->AddComponent<AudioSource>();
  ambience->clip = longClip;
  EXPECT_FALSE(ambience->isPlaying());
  ambience->PlayOneShot(otherClip);  // disabled: refused with a warning
  EXPECT_TRUE(engine.log().Contains("the source is disabled", LogLevel::Warning));
  go->SetActive(true);
  EXPECT_TRUE(ambience->isPlaying()) << "playOnAwake starts the clip when enabled";
  // One voice only: the one-shot refused earlier was not kept for later.
  EXPECT_EQ(ambience->voiceCount(), 1);
  ambience->PlayOneShot(otherClip);
  go->SetActive(false);
  EXPECT_EQ(mixer().voiceCount(), 0) << "disabling stops every voice of the source";
}

TEST(AudioClipAsset, LoadsFromContentAndABadFileIsReportedNotFatal) {
  const auto content = MakeTempDir("content");
  std::filesystem::create_directories(content / "sounds");
  WriteWav16(content / "sounds/beep.wav", Constant(0.5f, 0.1));
  std::ofstream(content / "sounds/beep.json") << R"({"type": "AudioClip", "file": "sounds/beep.wav"})";
  std::ofstream(content / "sounds/missing.json") << R"({"type": "AudioClip", "file": "sounds/nowhere.wav"})";
  {
    // The engine lives in this inner block so that it is destroyed before its content folder is
    // removed.
    TestEngine t(content);
    auto* clip = t->assets().Load<AudioClip>("sounds/beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->loaded());
    EXPECT_NEAR(clip->length(), 0.1, 1e-3);
    // A clip whose sound file is missing still comes back as an object, only not loaded, so
    // callers can hold and play it without a null check.
    auto* broken = t->assets().Load<AudioClip>("sounds/missing");
    EXPECT_FALSE(broken->loaded());
    EXPECT_TRUE(t.log().Contains("sounds/missing", LogLevel::Error));
    EXPECT_TRUE(t.log().Contains("nowhere.wav", LogLevel::Error));
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->PlayOneShot(broken);  // silent, harmless
    EXPECT_EQ(source->voiceCount(), 0);
  }
  std::filesystem::remove_all(content);
}

// The dummy driver needs no sound hardware. The variable has to be set before Open, and it stays
// set for the rest of the test process.
TEST(SdlAudioOutput, OpensTheDummyDriverAndQueuesAhead) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto out = SdlAudioOutput::Open(error);
  ASSERT_NE(out, nullptr) << error;
  const int wanted = out->FramesWanted(1.0f / 60);
  EXPECT_GE(wanted, static_cast<int>(0.05f * kMixRate) - 1) << "at least 50 ms ahead";
  // Two floats per frame, left and right; Submit takes the count in frames, not in floats.
  std::vector<float> silence(static_cast<std::size_t>(wanted) * 2, 0.0f);
  out->Submit(silence.data(), wanted);
  EXPECT_LT(out->FramesWanted(1.0f / 60), wanted) << "what was queued is not asked for again";
}

}  // namespace
}  // namespace engine
