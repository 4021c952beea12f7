#pragma once
// The game's sound effects as synthesiser recipes; sneakling-synth writes them to
// content/sounds/ as WAV files with an AudioClip asset beside each.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/synth.hpp"

namespace sounds {

struct SoundRecipe {
  std::string name;  // file stem under content/sounds/
  std::function<engine::synth::Sound()> make;
};

const std::vector<SoundRecipe>& SoundRecipes();

}  // namespace sounds
