// sneakling-synth: writes the game's sound effects into content/sounds/ as 16-bit WAV files,
// each with the AudioClip asset that names it ("sounds/<name>").
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/sounds/sound_recipes.hpp"
#include "engine/audio/loudness.hpp"
#include "engine/audio/wav.hpp"
#include "engine/core/file_write.hpp"

namespace {

// Renders each sound recipe to a WAV file plus a small JSON asset or, with --measure, reads those
// WAV files back and prints their length and level. Both paths walk the same recipe list and build
// file names from the recipe's name, so measuring expects the files that a full writing run leaves
// behind. Either path stops with exit code 1 at the first file that fails; rows and files of
// earlier recipes stay out.
int MeasureFiles(const std::string& dir) {
  std::cout << fmt::format("{:<10} {:>7} {:>9} {:>8} {:>8} {:>7}\n", "sound", "length", "peak", "rms", "hits at", "clipped");
  for (const auto& recipe : sounds::SoundRecipes()) {
    try {
      const engine::Loudness l = engine::Measure(engine::ReadWav(std::filesystem::path(dir) / (recipe.name + ".wav")));
      std::cout << fmt::format("{:<10} {:>5.2f} s {:>5.1f} dBFS {:>5.1f} dB {:>6.2f} s {:>7}\n", recipe.name, l.seconds,
                               l.peakDb(), l.rmsDb(), l.peakAt, l.clipped);
    } catch (const engine::WavError& e) {
      std::cerr << "sneakling-synth: " << e.what() << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes the game's sound effects as WAV files"};
  std::string out = std::string(SNEAKLING_CONTENT_DIR) + "/sounds";
  std::string only;
  app.add_option("--out", out, "folder to write into (content/sounds)");
  app.add_option("--only", only, "write only the sound of this name");
  bool measure = false;
  app.add_flag("--measure", measure, "write nothing: measure the WAV files in --out (length, level, clipping)");
  CLI11_PARSE(app, argc, argv);
  // Returns before the folder is created, so measuring leaves the disk as it was.
  if (measure) return MeasureFiles(out);

  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    std::cerr << fmt::format("sneakling-synth: cannot create {}: {}\n", out, ec.message());
    return 1;
  }
  int written = 0;
  for (const auto& recipe : sounds::SoundRecipes()) {
    if (!only.empty() && recipe.name != only) continue;
    const engine::PcmData pcm = recipe.make().ToPcm();
    try {
      engine::WriteWav16(fs::path(out) / (recipe.name + ".wav"), pcm);
    } catch (const engine::WavError& e) {
      std::cerr << "sneakling-synth: " << e.what() << "\n";
      return 1;
    }
    // The asset follows its WAV, so a failed WAV write ends the run before an asset naming it is
    // written. An empty result means success, and the doubled braces are fmt's escape for single
    // ones.
    const std::string why = engine::WriteFileWhole(
        fs::path(out) / (recipe.name + ".json"),
        fmt::format("{{\n    \"type\": \"AudioClip\",\n    \"file\": \"sounds/{}.wav\"\n}}\n", recipe.name));
    if (!why.empty()) {
      std::cerr << "sneakling-synth: " << why << "\n";
      return 1;
    }
    std::cout << fmt::format("{:<10} {:.2f} s\n", recipe.name, pcm.seconds());
    ++written;
  }
  // Names must match whole: "ste" does not select "steal", and without this check such a run would
  // write nothing and still report success.
  if (written == 0) {
    std::cerr << fmt::format("sneakling-synth: no sound named \"{}\"\n", only);
    return 1;
  }
  return 0;
}
