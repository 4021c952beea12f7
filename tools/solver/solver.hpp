#pragma once
// Finds, from the level alone, an input that wins it: the level is probed with a baby that
// never moves (the cones' timeline), a search in space and time finds a way to the object
// and on to the finish that no cone sees (trying each table to trip the runners), the way
// becomes a walkthrough whose waits are tuned in simulation to the planned times, and the
// walkthrough runner must win with it. Margins start wide and narrow until a way wins.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/playback/walkthrough.hpp"
#include "tools/solver/level_probe.hpp"
#include "tools/solver/run_log.hpp"

namespace solver {

struct SolveResult {
  bool solved = false;
  std::string why;  // when not solved: what was tried and where it failed
  playback::Walkthrough walkthrough;
  RunLog log;                          // the winning run
  std::vector<engine::Vector2> path;   // the planned way, cell by cell
  std::string route;                   // "direct", or the table the runners trip over
  long states = 0;                     // cells and ticks the searches expanded
  int simulations = 0;                 // headless attempts played
  int plans = 0;                       // ways planned
  double cpuSeconds = 0;               // the probe's too when Solve probed
};

// The probe's timeline covers this much play; a plan never ends later.
inline constexpr double kProbeSeconds = 55;

// What one solve may spend before it gives up with "gave up after ..." as its reason: the
// shipped levels solve in seconds, a level of a thousand props could search for hours.
struct SolveBudget {
  double cpuSeconds = 180;
  std::size_t residentBytes = std::size_t{2} << 30;
};

SolveResult Solve(const LevelPicture& picture, const std::filesystem::path& contentDir, const SolveBudget& budget = {});
// Probes, then solves; content errors come back as an unsolved result naming them.
SolveResult Solve(const std::filesystem::path& contentDir, int level, const SolveBudget& budget = {});

}  // namespace solver
