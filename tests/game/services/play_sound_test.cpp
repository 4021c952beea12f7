/*
 * Exercises a component that plays clips through an audio source and mutes that source from a
 * switch kept in the prefs. The first test builds a new engine for each stored value, while the
 * others share a fixture that assembles a speaker from a source, the component and its clips.
 * Results are read in three places: the source's mute flag, the stored integer, where 1 means
 * muted, and the mixer's play counts, which are looked up by clip name.
 */
#include "game/services/play_sound.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/game_object.hpp"
#include "tests/support/test_engine.hpp"

namespace NookFramework {
namespace {

// The sample count is the duration times the mix rate, so 0.5 seconds gives half of kMixRate
// samples. One channel at the mixer's own rate keeps that arithmetic exact.
engine::PcmData Tone(double seconds) {
  engine::PcmData pcm;
  pcm.sampleRate = engine::kMixRate;
  pcm.channels = 1;
  pcm.samples.assign(static_cast<std::size_t>(seconds * engine::kMixRate), 0.25f);
  return pcm;
}

class PlaySoundTest : public ::testing::Test {
 protected:
  engine::AudioClip* Clip(const std::string& name) {
    return static_cast<engine::AudioClip*>(t->assets().Add("test/" + name, engine::AudioClip::FromPcm(Tone(0.5), name)));
  }
  // A speaker object: its source, then the component (created live, so it applies the switch).
  PlaySound* Speaker(const std::string& name, std::vector<engine::AudioClip*> clips = {}) {
    auto* go = engine::GameObject::Create(name);
    // The object stays inactive while it is put together, so the source and clips are already in
    // place when activation brings the component to life.
    go->SetActive(false);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* ps = go->AddComponent<PlaySound>();
    ps->source.reset(source);
    ps->sounds = std::move(clips);
    go->SetActive(true);
    return ps;
  }
  // The fallback -99 is a value no test stores, so a missing key cannot pass for 0 or 1.
  int Stored() const { return engine::Engine::Get().prefs().GetInt(PlaySound::soundKey, -99); }
  engine::Mixer& mixer() { return engine::Audio::Get().mixer(); }

  engine::TestEngine t;
};

TEST(PlaySound, CreationAppliesTheStoredSwitchAndWritesItBack) {
  struct Case {
    int stored;  // -1: nothing stored
    bool muted;
    int after;
  };
  // Nothing stored counts as sound on and is written back as 0. Any nonzero value tried here
  // mutes, and 7 comes back normalised to 1.
  for (const Case c : {Case{-1, false, 0}, Case{0, false, 0}, Case{1, true, 1}, Case{7, true, 1}}) {
    engine::TestEngine fresh;
    if (c.stored >= 0) fresh->prefs().SetInt(PlaySound::soundKey, c.stored);
    auto* go = engine::GameObject::Create("speaker");
    go->SetActive(false);
    auto* source = go->AddComponent<engine::AudioSource>();
    auto* ps = go->AddComponent<PlaySound>();
    ps->source.reset(source);
    go->SetActive(true);
    EXPECT_EQ(source->mute, c.muted) << "stored " << c.stored;
    EXPECT_EQ(fresh->prefs().GetInt(PlaySound::soundKey, -99), c.after) << "stored " << c.stored;
  }
}

TEST_F(PlaySoundTest, DisableMutesOnlyItsOwnSourceAndLaterSpeakersStartMuted) {
  PlaySound* a = Speaker("a");
  PlaySound* b = Speaker("b");
  a->DisableSound();
  EXPECT_TRUE(a->source->mute);
  EXPECT_FALSE(b->source->mute) << "a live component keeps its state until it is created anew";
  EXPECT_EQ(Stored(), 1);
  // IsActive follows the stored switch rather than the source: b reports inactive although its own
  // source is still unmuted.
  EXPECT_FALSE(b->IsActive());
  PlaySound* c = Speaker("c");
  EXPECT_TRUE(c->source->mute);
  c->EnableSound();
  EXPECT_FALSE(c->source->mute);
  EXPECT_EQ(Stored(), 0);
}

TEST_F(PlaySoundTest, PlaysOneShotsThatOverlapAndChoosesEveryClip) {
  engine::AudioClip* x = Clip("x");
  engine::AudioClip* y = Clip("y");
  engine::AudioClip* z = Clip("z");
  PlaySound* ps = Speaker("speaker", {x, y, z});
  ps->PlaySoundAtIndex(1);
  t.Frames(2);
  ps->PlaySoundByClip(x);
  t.Frames(1);
  EXPECT_EQ(ps->source->voiceCount(), 2) << "the second one-shot does not cut the first";
  EXPECT_EQ(mixer().PlaysOf("y"), 1);
  EXPECT_EQ(mixer().PlaysOf("x"), 1);
  for (int i = 0; i < 60; ++i) ps->PlayRandom();
  EXPECT_GT(mixer().PlaysOf("x"), 1);
  EXPECT_GT(mixer().PlaysOf("y"), 1);
  EXPECT_GT(mixer().PlaysOf("z"), 0);
  // Two explicit plays plus 60 random ones make 62, so no random call was dropped or doubled.
  EXPECT_EQ(mixer().PlaysOf("x") + mixer().PlaysOf("y") + mixer().PlaysOf("z"), 62);
}

TEST_F(PlaySoundTest, RandomWithOneClipAlwaysPlaysItAndBadInputIsReportedNotPlayed) {
  engine::AudioClip* only = Clip("only");
  PlaySound* ps = Speaker("speaker", {only});
  for (int i = 0; i < 5; ++i) ps->PlayRandom();
  EXPECT_EQ(mixer().PlaysOf("only"), 5);
  ps->PlaySoundAtIndex(3);
  // With a single clip the valid range is 0..0. The bad index is logged and the play count stays
  // at 5.
  EXPECT_TRUE(t.log().Contains("no clip at index 3, expected 0..0"));
  EXPECT_EQ(mixer().PlaysOf("only"), 5);
}

}  // namespace
}  // namespace NookFramework
