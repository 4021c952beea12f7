#pragma once
// A level played by the human model, run after run: how often a person's thumb wins it, how
// long a win takes, and how each loss happened.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "tools/human/human_thumb.hpp"

namespace human {

enum class Ending { Won, CaughtAfterFreeze, CaughtNoFreeze, CaughtFromBehind, TimeOut };
inline constexpr int kLossKinds = 4;
// "seen and caught after a freeze", ...; for the losses only.
const char* LossName(Ending e);

// A person gives up on an attempt after this long.
inline constexpr double kGiveUpSeconds = 90;
// A catch this soon after a freeze began is the freeze's.
inline constexpr double kFreezeCatchSeconds = 8;

struct Attempt {
  Ending ending = Ending::TimeOut;
  double seconds = 0;
  int freezes = 0;
  Hand hand;
};

// One attempt at `level`; throws engine::ContentError when the level cannot be played.
Attempt PlayOnce(const std::filesystem::path& contentDir, int level, std::uint64_t seed);

struct HumanFigures {
  int level = 0;
  int runs = 0, wins = 0;
  double medianWin = 0;  // seconds; 0 without a win
  std::array<int, kLossKinds> losses{};
  double winShare() const { return runs ? static_cast<double>(wins) / runs : 0; }
};

// `runs` attempts with seeds `seed`, `seed` + 1, ...
HumanFigures PlayAsHuman(const std::filesystem::path& contentDir, int level, int runs, std::uint64_t seed);

// "Level3: won 31 of 50 (62%), median win 24.6 s" and a line a kind of loss.
std::string Describe(const HumanFigures& figures);

// --play-as-human: prints Describe's lines; 0 when played, 2 when the level cannot be.
int RunPlayAsHuman(const std::filesystem::path& contentDir, int level, int runs, std::uint64_t seed);

}  // namespace human
