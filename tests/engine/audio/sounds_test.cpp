#include <gtest/gtest.h>

#include <cmath>

#include "app/synth/sound_recipes.hpp"
#include "engine/audio/wav.hpp"

namespace engine {
namespace {

// The committed sound files are what the recipes make now: regenerate them with
// sneakling-synth after changing a recipe.
TEST(GameSounds, CommittedFilesMatchTheirRecipesAndAreRealSounds) {
  const std::filesystem::path dir = std::filesystem::path(SNEAKLING_CONTENT_DIR) / "sounds";
  ASSERT_EQ(sneakling::SoundRecipes().size(), 9u);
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

}  // namespace
}  // namespace engine
