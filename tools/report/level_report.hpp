#pragma once
// A level's difficulty in figures: how often the human model wins it and how long a win
// takes (the difficulty figure is made of these two), what the solver needed to win it, how
// forgiving its timing is along the solver's way, what share of wandering routes no cone
// sees, and whether a straight run and random thumbs win.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/human/human_runs.hpp"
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
  human::HumanFigures human;
  // 0 (everybody wins at once) to 10 (nobody wins): see Difficulty().
  double difficulty = 0;
};

// The human model's attempts a report makes, with seeds 1 to this.
inline constexpr int kHumanRuns = 24;

// 10 x (0.85 x the human model's losses + 0.15 x its median win over a minute, at most 1):
// losing counts most, and of two levels won as often the longer asks more of the thumb.
double Difficulty(double humanWinShare, double medianWinSeconds);

// `picture`, when given, receives what the probe learnt (for a map).
LevelFigures Measure(const std::filesystem::path& contentDir, int level, int randomRuns = 20, int routes = 200,
                     solver::LevelPicture* picture = nullptr, int humanRuns = kHumanRuns);
// "difficulty 5.6: 18% of routes safe, narrowest window 6.2 s, a straight run loses".
std::string Summary(const LevelFigures& figures);

// A Markdown table with a row a level: its header, one row, the whole.
std::string TableHeader();
std::string TableRow(const LevelFigures& figures);
std::string Table(const std::vector<LevelFigures>& levels);

}  // namespace report
