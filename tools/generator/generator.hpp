#pragma once
// Proposes levels for a zone and difficulty until one holds up: it builds and loads beside
// Game, a straight run at the toy loses it (but at difficulty 1, a breather), a baby walking
// at any chaser's hands from eight bearings is seen and frozen before it is caught, the solver
// wins it, and (when a judge is given) a human-like player's win rate falls
// in the band asked for. Tries take seeds in a row from the one asked for, so a request
// always gives the same level, byte for byte.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <nlohmann/json.hpp>
#include <vector>

namespace generator {

struct Band {
  double min = 0, max = 1;  // a win rate, 0 to 1
};

// The band of human wins asked of difficulty D (1 the gentlest, 10 the hardest): 0.95 at
// 1 falling to 0.30 at 10, give or take 0.12, never under the 0.25 every level must give.
Band BandFor(int difficulty);
inline constexpr double kFloorWinRate = 0.25;
// The most headless attempts the solver may need to win a kept level (the costliest of
// levels 1-20 needs 73).
inline constexpr int kMaxSimulations = 80;

struct Request {
  std::filesystem::path contentDir;
  std::string zone;
  int difficulty = 3;
  std::uint64_t seed = 1;
  int tries = 16;
  std::optional<Band> band;  // default: BandFor(difficulty)
  // The win rate of a human-like player on level N of the content given; empty when there
  // is no such player to ask, and the band is then left unchecked.
  std::function<double(const std::filesystem::path& contentDir, int level)> judge;
};

struct Result {
  bool accepted = false;
  std::string refusal;           // why nothing was tried (bad request); empty otherwise
  std::string text;              // the accepted level file
  std::uint64_t seed = 0;        // the try that was accepted
  std::string shape, asks;       // what the accepted level is like
  std::optional<double> winRate; // the judge's figure for it
  std::vector<std::string> rejected;  // one line per try turned down, and why
  double seconds = 0;
};

Result Generate(const Request& request);

// The level file's text: one key per line, each furniture piece, chaser and wire on one line.
std::string LevelText(const nlohmann::ordered_json& level);

}  // namespace generator
