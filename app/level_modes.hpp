#pragma once
// What the level maker's modes share: their options, and the guard each runs inside.
#include <cstdint>
#include <functional>
#include <string>

namespace app {

struct LevelFlags {
  bool build = false;
  int solve = 0;
  bool report = false;
  int map = 0;
  std::string out;
  int human = 0, runs = 50;
  std::uint64_t seed = 1;  // the executable's --seed
  bool generate = false;
  std::string zone;
  int difficulty = 3;
};

// Runs a level maker's mode: with `checkOut`, a --out that cannot be written is refused
// before minutes of work; a content error is printed, status 2.
int RunLevelTool(const LevelFlags& flags, bool checkOut, const std::function<int()>& run);

}  // namespace app
