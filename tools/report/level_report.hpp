#pragma once
// A level's difficulty in figures: what the solver needed to win it, how forgiving its
// timing is along the solver's way, what share of wandering routes no cone sees, whether a
// straight run and random thumbs win, and one difficulty figure made of them.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/solver/solver.hpp"

namespace report {

struct LevelFigures {
  int level = 0;
  bool breather = false;
  solver::SolveResult solve;
  bool straightWins = false;
  int randomRuns = 0, randomWins = 0;
  // Of routes that wait a little, wander by a random point to the object and by another to
  // the finish, the share no cone sees and no runner catches.
  double safeShare = 0;
  // The narrowest timing window: how long the tightest cell of a route stays unseen around
  // the moment the baby passes it, in seconds, for the median safe route (the solver's way
  // when no sampled route is safe); infinity when no cone ever comes near.
  double window = 0;
  // 0 (a walk in the park) to 10 (the solver's hardest): see Difficulty().
  double difficulty = 0;
};

// 10 x (0.45 x routes seen + 0.35 x tightness of the window (4 s or more is loose) +
// 0.2 x random thumbs that lose).
double Difficulty(double safeShare, double window, double randomWinShare);

// `picture`, when given, receives what the probe learnt (for a map).
LevelFigures Measure(const std::filesystem::path& contentDir, int level, int randomRuns = 20, int routes = 200,
                     solver::LevelPicture* picture = nullptr);
// "difficulty 5.6: 18% of routes safe, narrowest window 6.2 s, a straight run loses".
std::string Summary(const LevelFigures& figures);

// A Markdown table with a row a level.
std::string Table(const std::vector<LevelFigures>& levels);

}  // namespace report
