#pragma once
// A search in space and time over the level's plan grid: the quickest way from one cell to
// another that no cone sees (with margins in space and time), waiting or, where the level
// allows it, hiding on the spot, and keeping ahead of the runners once the toy is taken.
#include <cstdint>
#include <vector>

#include "tools/solver/level_probe.hpp"

namespace solver {

struct Margins {
  int cells = 1;  // a cell next to a seen one counts as seen
  int ticks = 3;  // so does a cell seen this many ticks before or after
  double runnerSeconds = 0.6;  // a runner that could be there this much later still catches
};

// Per tick, the cells a cone sees once the margins have grown the seen cells.
class Danger {
 public:
  Danger(const LevelPicture& picture, const Margins& margins);
  bool At(int tick, int cell) const;
  int ticks() const { return static_cast<int>(unsafe_.size()); }

 private:
  std::vector<std::vector<std::uint8_t>> unsafe_;
};

struct PlanStep {
  enum class How { Move, Wait, Hide };
  How how = How::Move;
  int cell = 0;   // where the baby is at the end of the step
  double t = 0;   // when the step ends, in seconds from the start touch
};

struct PlanQuery {
  int start = 0;
  double t0 = 0;
  int goal = 0;
  float speed = 3.5f;  // metres a second the plan counts on
  bool hiding = false;
  // The probe's baby stood on the start cell unseen all along: waiting there is safe.
  bool startIsSafe = false;
  // The earliest time a runner can be in each cell (empty: no runners).
  std::vector<double> runnerTime;
  double runnerSeconds = 0.6;
  double horizon = 55;  // no plan ends later than this
  long maxStates = 3000000;
};

struct PlanResult {
  bool found = false;
  std::vector<PlanStep> steps;  // from the start (excluded) to the goal
  long expanded = 0;
};

PlanResult Plan(const PlanGrid& grid, const Danger& danger, const PlanQuery& query);

// The earliest time runners starting at `from` (after `delay` seconds, at `speed`) can
// reach each cell, walking the grid.
std::vector<double> RunnerTimes(const PlanGrid& grid, const std::vector<engine::Vector2>& from, double delay,
                                float speed);

// Cells of the shortest way from `from` to `to` (both included) down `toGoal`, the
// distances to `to` from Distances; empty when there is none.
std::vector<int> Descend(const PlanGrid& grid, const std::vector<double>& toGoal, int from, int to);

// The grid distance in metres from `start` to every cell (infinity where it cannot go).
std::vector<double> Distances(const PlanGrid& grid, int start);

}  // namespace solver
