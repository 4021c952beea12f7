#include "tools/report/level_report.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <queue>
#include <random>

#include "engine/core/load_context.hpp"
#include "game/chasers/basic_chaser.hpp"
#include "tools/levels/level_file.hpp"
#include "tools/report/thumb_run.hpp"
#include "tools/solver/planner.hpp"

namespace report {

namespace {

using solver::LevelPicture;
using solver::PlanGrid;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Cells of a shortest way on the grid from `from` to `to`, both included; empty if none.
std::vector<int> Way(const PlanGrid& g, int from, int to) { return solver::Descend(g, solver::Distances(g, to), from, to); }

// How near a table's middle the baby passes when it crawls under it.
constexpr float kUnderTable = 1.5f;

// How long a player hides in one place, waiting for a cone to pass, before giving up.
constexpr double kLongestHide = 6.0;

int TickAt(double t) { return static_cast<int>(std::lround(t / solver::kTick)); }

// How long `cell` stays out of sight around `tick`: infinity when it is never seen.
double WindowAt(const LevelPicture& pic, int tick, int cell) {
  if (tick >= pic.ticks() || pic.Seen(tick, cell)) return 0;
  int lo = tick, hi = tick;
  while (lo > 0 && !pic.Seen(lo - 1, cell)) --lo;
  while (hi + 1 < pic.ticks() && !pic.Seen(hi + 1, cell)) ++hi;
  if (lo == 0 && hi == pic.ticks() - 1) return kInf;
  return (hi - lo + 1) * solver::kTick;
}

// True when a baby following `cells` from time `t` at `speed` stays unseen and uncaught;
// `window` becomes the narrowest window it passed through.
// Where the level allows hiding, it hides where it stands while the next cell is in view.
// Runners on its heels trip over a table it crawls under and are out of the race.
bool Unseen(const LevelPicture& pic, const std::vector<int>& cells, double& t, double speed,
            std::vector<double> runners, double& window) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const engine::Vector2 at = pic.grid.Center(cells[i]);
    if (i > 0) {
      const double step = glm::distance(pic.grid.Center(cells[i - 1]), at) / speed;
      for (double hid = 0; pic.hiding && runners.empty() && hid < kLongestHide && pic.Seen(TickAt(t + step), cells[i]);
           hid += solver::kTick)
        t += solver::kTick;
      t += step;
    }
    if (pic.Seen(TickAt(t), cells[i])) return false;
    window = std::min(window, WindowAt(pic, TickAt(t), cells[i]));
    if (runners.empty()) continue;
    if (t >= runners[cells[i]]) return false;
    for (const engine::Vector2& table : pic.tables)
      if (glm::distance(at, table) < kUnderTable) runners.clear();
  }
  return true;
}

struct RouteFigures {
  double safeShare = 0;
  std::vector<double> windows;  // of each safe route that passes near a cone
};

RouteFigures SampleRoutes(const LevelPicture& pic, int routes) {
  RouteFigures out;
  // Routes go round the chasers where they stand at the start, as a player would.
  PlanGrid g = pic.grid;
  for (int i = 0; i < g.size(); ++i)
    if (!pic.bodies.empty() && pic.bodies[0][i]) g.walkable[i] = 0;
  std::vector<int> open;
  for (int i = 0; i < g.size(); ++i)
    if (g.walkable[i]) open.push_back(i);
  const int start = g.NearestWalkable(pic.babyStart), object = g.NearestWalkable(pic.object),
            finish = g.NearestWalkable(pic.finish);
  if (open.empty() || start < 0 || object < 0 || finish < 0) return out;
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<std::size_t> anyCell(0, open.size() - 1);
  std::uniform_real_distribution<double> wait(0, 8), coin(0, 1);
  std::vector<int> tables;
  for (const engine::Vector2& t : pic.tables)
    if (int c = g.NearestWalkable(t); c >= 0) tables.push_back(c);
  int safe = 0;
  for (int r = 0; r < routes; ++r) {
    double t = wait(rng);
    double window = kInf;
    const auto leg = [&](int from, int to, double speed, const std::vector<double>& runners) {
      std::vector<int> way;
      const double pick = coin(rng);
      // Half the routes wander by a random point; once the toy is in hand, some by a table.
      if (pick < 0.5 || (!runners.empty() && !tables.empty() && pick < 0.8)) {
        const int via = pick < 0.5 ? open[anyCell(rng)] : tables[static_cast<std::size_t>(coin(rng) * static_cast<double>(tables.size())) % tables.size()];
        way = Way(g, from, via);
        const std::vector<int> rest = Way(g, via, to);
        if (way.empty() || rest.empty()) return false;
        way.insert(way.end(), rest.begin() + 1, rest.end());
      } else {
        way = Way(g, from, to);
      }
      return !way.empty() && Unseen(pic, way, t, speed, runners, window);
    };
    if (!leg(start, object, pic.walkSpeed, {})) continue;
    const std::vector<double> runners =
        solver::RunnerTimes(g, pic.runners, t + BasicChaser::kLookSeconds, pic.chaserRunSpeed);
    if (!leg(object, finish, pic.runSpeed, pic.chain ? std::vector<double>{} : runners)) continue;
    ++safe;
    if (std::isfinite(window)) out.windows.push_back(window);
  }
  out.safeShare = static_cast<double>(safe) / routes;
  return out;
}

double NarrowestWindow(const LevelPicture& pic, const solver::RunLog& log) {
  double narrowest = kInf;
  for (const solver::TracePoint& p : log.trace)
    if (!p.hidden) {
      const double w = WindowAt(pic, static_cast<int>(std::lround(p.t / solver::kTick)), pic.grid.CellOf(p.at));
      if (w > 0) narrowest = std::min(narrowest, w);
    }
  return narrowest;
}

}  // namespace

double Difficulty(double humanWinShare, double medianWinSeconds) {
  const double length = humanWinShare > 0 ? std::min(medianWinSeconds / 60.0, 1.0) : 1.0;
  return 10.0 * (0.85 * (1.0 - humanWinShare) + 0.15 * length);
}

LevelFigures Measure(const std::filesystem::path& contentDir, int level, int randomRuns, int routes,
                     solver::LevelPicture* picture, int humanRuns) {
  LevelFigures f;
  f.level = level;
  const std::filesystem::path file = contentDir / "levels" / fmt::format("Level{}.json", level);
  if (std::filesystem::exists(file)) f.breather = levels::LoadLevel(file).breather;
  LevelPicture pic;
  const std::clock_t began = std::clock();
  try {
    pic = solver::Probe(contentDir, level, solver::kProbeSeconds);
  } catch (const engine::ContentError& e) {
    f.solve.why = e.what();
    return f;
  }
  const double probed = static_cast<double>(std::clock() - began) / CLOCKS_PER_SEC;
  f.solve = solver::Solve(pic, contentDir);
  f.solve.cpuSeconds += probed;
  f.straightWins = RunThumb(contentDir, level, 0).won;
  f.randomRuns = randomRuns;
  for (int i = 1; i <= randomRuns; ++i) f.randomWins += RunThumb(contentDir, level, static_cast<std::uint64_t>(i)).won ? 1 : 0;
  RouteFigures sampled = SampleRoutes(pic, routes);
  f.safeShare = sampled.safeShare;
  // The typical safe route's tightest moment; the solver's own when no sampled route is safe.
  if (!sampled.windows.empty()) {
    std::nth_element(sampled.windows.begin(), sampled.windows.begin() + sampled.windows.size() / 2, sampled.windows.end());
    f.window = sampled.windows[sampled.windows.size() / 2];
  } else if (sampled.safeShare > 0) {
    f.window = kInf;
  } else {
    f.window = f.solve.solved ? NarrowestWindow(pic, f.solve.log) : 0;
  }
  f.human = human::PlayAsHuman(contentDir, level, humanRuns, 1);
  f.difficulty = Difficulty(f.human.winShare(), f.human.medianWin);
  if (picture) *picture = std::move(pic);
  return f;
}

namespace {
std::string HumanText(const human::HumanFigures& h) {
  if (!h.wins) return fmt::format("a person wins none of {}", h.runs);
  return fmt::format("a person wins {:.0f}% in {:.1f} s", 100 * h.winShare(), h.medianWin);
}

std::string WindowText(const LevelFigures& f) {
  if (!f.solve.solved) return "-";
  return std::isfinite(f.window) ? fmt::format("{:.1f} s", f.window) : "open";
}
}  // namespace

std::string Summary(const LevelFigures& f) {
  if (!f.solve.solved) return "cannot be solved";
  return fmt::format("difficulty {:.1f}: {}, {:.0f}% of routes safe, narrowest window {}, a straight run {}{}",
                     f.difficulty, HumanText(f.human), 100 * f.safeShare, WindowText(f), f.straightWins ? "wins" : "loses",
                     f.breather ? " (a breather)" : "");
}

std::string TableHeader() {
  return "| level | difficulty | human wins | median human win | safe routes | narrowest window | solver | solver effort | "
         "straight run | random thumbs won | breather |\n"
         "|---|---|---|---|---|---|---|---|---|---|---|\n";
}

std::string TableRow(const LevelFigures& f) {
  const std::string solver = f.solve.solved ? fmt::format("won in {:.1f} s, {}", f.solve.log.endTime, f.solve.route)
                                            : "cannot be solved";
  const std::string median = f.human.wins ? fmt::format("{:.1f} s", f.human.medianWin) : "-";
  return fmt::format("| {} | {:.1f} | {} of {} | {} | {:.0f}% | {} | {} | {} plans, {} runs, {} states | {} | {} of {} | {} |\n",
                     f.level, f.difficulty, f.human.wins, f.human.runs, median, 100 * f.safeShare, WindowText(f), solver,
                     f.solve.plans, f.solve.simulations, f.solve.states, f.straightWins ? "wins" : "loses", f.randomWins,
                     f.randomRuns, f.breather ? "yes" : "no");
}

std::string Table(const std::vector<LevelFigures>& levels) {
  std::string out = TableHeader();
  for (const LevelFigures& f : levels) out += TableRow(f);
  return out;
}

}  // namespace report
