#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "app/synth/sound_recipes.hpp"
#include "engine/audio/loudness.hpp"
#include "engine/audio/wav.hpp"

namespace engine {
namespace {

// The committed sound files are what the recipes make now: regenerate them with
// sneakling-synth after changing a recipe.
TEST(GameSounds, CommittedFilesMatchTheirRecipesAndAreRealSounds) {
  const std::filesystem::path dir = std::filesystem::path(SNEAKLING_CONTENT_DIR) / "sounds";
  ASSERT_EQ(sneakling::SoundRecipes().size(), 14u);
  for (const auto& recipe : sneakling::SoundRecipes()) {
    SCOPED_TRACE(recipe.name);
    const PcmData made = recipe.make().ToPcm();
    const PcmData file = ReadWav(dir / (recipe.name + ".wav"));
    ASSERT_EQ(file.samples.size(), made.samples.size()) << "run sneakling-synth";
    float worst = 0, peak = 0;
    double energy = 0;
    for (std::size_t i = 0; i < made.samples.size(); ++i) {
      worst = std::max(worst, std::abs(file.samples[i] - made.samples[i]));
      peak = std::max(peak, std::abs(file.samples[i]));
      energy += static_cast<double>(file.samples[i]) * file.samples[i];
    }
    EXPECT_LT(worst, 2.0f / 32768) << "run sneakling-synth";
    EXPECT_GT(peak, 0.5f) << "loud enough to hear";
    EXPECT_LT(peak, 0.95f) << "headroom for overlapping sounds";
    EXPECT_GT(std::sqrt(energy / static_cast<double>(made.samples.size())), 0.03) << "not a click in silence";
    // Starts and ends at rest, so a sound cut off or started never clicks.
    EXPECT_LT(std::abs(file.samples.front()), 0.01f);
    EXPECT_LT(std::abs(file.samples.back()), 0.01f);
    EXPECT_TRUE(std::filesystem::exists(dir / (recipe.name + ".json")));
  }
}

// What each moment should sound like, measured on the committed file: long enough to
// read, short enough not to trail over the next moment, hitting when its moment does,
// and as loud as the others (a player sets the volume once).
TEST(GameSounds, EachSoundHasTheLengthTimingAndLoudnessOfItsMoment) {
  struct Expect {
    const char* name;
    double minSeconds, maxSeconds;
    double hitsBy;  // its loudest moment comes within this many seconds
  };
  const Expect table[] = {
      {"click", 0.02, 0.1, 0.02},   {"coin", 0.2, 0.6, 0.15},    {"steal", 0.25, 0.6, 0.15},
      {"throw", 0.3, 0.7, 0.35},    {"catch", 0.3, 0.8, 0.25},   {"lose", 0.8, 1.6, 1.0},
      {"win", 0.8, 1.6, 0.6},       {"fall", 0.4, 1.2, 0.1},     {"trip", 0.3, 1.0, 0.3},
      {"chain", 0.5, 1.2, 0.75},    {"shatter", 0.5, 1.2, 0.1},  {"splash", 0.5, 1.2, 0.2},
      {"footstep", 0.08, 0.3, 0.05}, {"alert", 0.2, 0.6, 0.1},
  };
  ASSERT_EQ(std::size(table), sneakling::SoundRecipes().size()) << "every sound has its expectations";
  const std::filesystem::path dir = std::filesystem::path(SNEAKLING_CONTENT_DIR) / "sounds";
  for (const Expect& e : table) {
    SCOPED_TRACE(e.name);
    const Loudness l = Measure(ReadWav(dir / (std::string(e.name) + ".wav")));
    EXPECT_GE(l.seconds, e.minSeconds);
    EXPECT_LE(l.seconds, e.maxSeconds);
    EXPECT_LE(l.peakAt, e.hitsBy);
    EXPECT_EQ(l.clipped, 0);
    EXPECT_GT(l.rmsDb(), -26.0f) << "too quiet beside the others";
    EXPECT_LT(l.rmsDb(), -6.0f) << "too loud beside the others";
  }
}

TEST(Loudness, MeasuresLengthLevelsClippingAndWhenItHits) {
  PcmData pcm;
  pcm.sampleRate = 1000;
  pcm.samples.assign(1000, 0.0f);
  for (int i = 500; i < 510; ++i) pcm.samples[static_cast<std::size_t>(i)] = i % 2 ? 1.0f : -0.5f;
  const Loudness l = Measure(pcm);
  EXPECT_DOUBLE_EQ(l.seconds, 1.0);
  EXPECT_FLOAT_EQ(l.peak, 1.0f);
  EXPECT_NEAR(l.peakDb(), 0.0f, 1e-4f);
  EXPECT_EQ(l.clipped, 5);
  EXPECT_NEAR(l.peakAt, 0.5, 1e-9);
  EXPECT_NEAR(l.rms, std::sqrt((5 * 1.0 + 5 * 0.25) / 1000.0), 1e-6);
  EXPECT_FLOAT_EQ(Measure(PcmData{}).peakDb(), -120.0f) << "silence has a floor, not minus infinity";
}

}  // namespace
}  // namespace engine
