/*
 * Finds routes over the plan grid, both ignoring time and against a moving danger. Danger widens a
 * probed picture by the margins, RunnerTimes turns Distances into arrival times, and Plan searches
 * cells and ticks under both constraints with A*. Descend reads a plain route out of a Distances
 * field, with no regard to danger. Cells are indices into one PlanGrid, so the arguments of a call
 * must come from the same grid.
 */
#include "tools/solver/planner.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "tools/solver/run_log.hpp"

namespace solver {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Directions 0 to 3 are straight and 4 to 7 diagonal; the tests for 4 and above in this code rely
// on that order.
constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};

// Rounds to the nearest tick, so a time that floating-point sums leave just under a tick still
// counts as that tick.
int TickOf(double t) { return static_cast<int>(std::floor(t / kTick + 0.5)); }

// A diagonal step needs both cells beside it free, so that it never cuts a corner.
bool CanStep(const PlanGrid& g, int x, int z, int d) {
  const int nx = x + kDx[d], nz = z + kDz[d];
  if (!g.Inside(nx, nz) || !g.walkable[g.Index(nx, nz)]) return false;
  if (d >= 4) return g.walkable[g.Index(nx, z)] && g.walkable[g.Index(x, nz)];
  return true;
}

}  // namespace

// With one cell of margin a seen cell spreads to a block of 3 by 3, and with 3 ticks one seen at
// tick 10 is unsafe from 7 to 13.
Danger::Danger(const LevelPicture& pic, const Margins& m) {
  const PlanGrid& g = pic.grid;
  // Grow each tick's seen cells in space first, then in time.
  std::vector<std::vector<std::uint8_t>> grown(pic.seen.size(), std::vector<std::uint8_t>(g.size(), 0));
  for (std::size_t t = 0; t < pic.seen.size(); ++t)
    for (int i = 0; i < g.size(); ++i) {
      if (!pic.seen[t][i] && !pic.bodies[t][i]) continue;
      const int x = g.X(i), z = g.Z(i);
      for (int dz = -m.cells; dz <= m.cells; ++dz)
        for (int dx = -m.cells; dx <= m.cells; ++dx)
          if (g.Inside(x + dx, z + dz)) grown[t][g.Index(x + dx, z + dz)] = 1;
    }
  unsafe_.assign(pic.seen.size(), std::vector<std::uint8_t>(g.size(), 0));
  const int n = static_cast<int>(pic.seen.size());
  for (int t = 0; t < n; ++t)
    for (int k = std::max(0, t - m.ticks); k <= std::min(n - 1, t + m.ticks); ++k)
      for (int i = 0; i < g.size(); ++i) unsafe_[t][i] |= grown[k][i];
}

// Past the end of the recording the last tick stands for all later ones; an empty recording holds
// no danger.
bool Danger::At(int tick, int cell) const {
  if (unsafe_.empty()) return false;
  return unsafe_[static_cast<std::size_t>(std::clamp(tick, 0, ticks() - 1))][cell] != 0;
}

std::vector<double> Distances(const PlanGrid& g, int start) {
  std::vector<double> dist(static_cast<std::size_t>(g.size()), kInf);
  using Item = std::pair<double, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  dist[start] = 0;
  open.push({0, start});
  while (!open.empty()) {
    const auto [d, i] = open.top();
    open.pop();
    // A cell is queued again when a shorter way turns up; its older, longer entry is dropped here.
    if (d > dist[i]) continue;
    const int x = g.X(i), z = g.Z(i);
    for (int k = 0; k < 8; ++k) {
      if (!CanStep(g, x, z, k)) continue;
      const int j = g.Index(x + kDx[k], z + kDz[k]);
      const double nd = d + g.cell * (k >= 4 ? M_SQRT2 : 1.0);
      if (nd < dist[j]) {
        dist[j] = nd;
        open.push({nd, j});
      }
    }
  }
  return dist;
}

std::vector<int> Descend(const PlanGrid& g, const std::vector<double>& toGoal, int from, int to) {
  if (!std::isfinite(toGoal[from])) return {};
  std::vector<int> cells{from};
  int at = from;
  while (at != to) {
    int next = at;
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = g.X(at) + dx, z = g.Z(at) + dz;
        if ((dx || dz) && g.Inside(x, z) && toGoal[g.Index(x, z)] < toGoal[next]) next = g.Index(x, z);
      }
    // Each step must get strictly closer, which rules out loops; a dead end gives an empty route.
    if (next == at) return {};
    cells.push_back(at = next);
  }
  return cells;
}

std::vector<double> RunnerTimes(const PlanGrid& g, const std::vector<engine::Vector2>& from, double delay,
                                float speed) {
  std::vector<double> best(static_cast<std::size_t>(g.size()), kInf);
  for (const engine::Vector2& p : from) {
    const int start = g.NearestWalkable(p);
    if (start < 0) continue;
    const std::vector<double> d = Distances(g, start);
    // The first runner to arrive counts: a delay of 1 s and 8 m at 4 m/s make 3 s. Unreachable
    // cells stay infinite.
    for (int i = 0; i < g.size(); ++i) best[i] = std::min(best[i], delay + d[i] / speed);
  }
  return best;
}

PlanResult Plan(const PlanGrid& g, const Danger& danger, const PlanQuery& q) {
  PlanResult result;
  const int horizonTicks = TickOf(q.horizon) + 1;
  const auto key = [&](int cell, int tick) { return static_cast<long>(tick) * g.size() + cell; };
  const double speed = q.speed;
  // Straight-line time to the goal: never more than the real time.
  const engine::Vector2 goal = g.Center(q.goal);
  const auto h = [&](int cell) { return glm::distance(g.Center(cell), goal) / speed; };
  const auto safe = [&](int cell, double t) {
    if (q.startIsSafe && cell == q.start) return true;
    if (danger.At(TickOf(t), cell)) return false;
    return q.runnerTime.empty() || t + q.runnerSeconds < q.runnerTime[cell];
  };
  struct Node {
    int cell;
    double t;
    long parent;
    PlanStep::How how;
  };
  std::vector<Node> nodes;
  std::vector<std::uint8_t> closed(static_cast<std::size_t>(horizonTicks) * g.size(), 0);
  // The first arrival in a cell and tick stands for all: the open list stays small.
  std::vector<std::uint8_t> reached(closed.size(), 0);
  using Item = std::pair<double, long>;  // f, node index
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  // A baby that starts in view may still start hidden.
  if (!safe(q.start, q.t0) && !q.hiding) return result;
  nodes.push_back({q.start, q.t0, -1, PlanStep::How::Wait});
  open.push({q.t0 + h(q.start), 0});
  const auto push = [&](int cell, double t, long parent, PlanStep::How how) {
    const int tick = TickOf(t);
    if (tick >= horizonTicks || reached[key(cell, tick)]) return;
    reached[key(cell, tick)] = 1;
    nodes.push_back({cell, t, parent, how});
    open.push({t + h(cell), static_cast<long>(nodes.size() - 1)});
  };
  while (!open.empty() && result.expanded < q.maxStates) {
    const long index = open.top().second;
    open.pop();
    // A copy, because push may reallocate nodes while this one is still in use.
    const Node n = nodes[index];
    const int tick = TickOf(n.t);
    if (closed[key(n.cell, tick)]) continue;
    closed[key(n.cell, tick)] = 1;
    ++result.expanded;
    // Tested on removal, not when queued, so a slower first sight of the goal does not win. The
    // start has parent -1 and is left out of the steps, so a start equal to the goal gives success
    // with no steps.
    if (n.cell == q.goal) {
      for (long i = index; nodes[i].parent >= 0; i = nodes[i].parent)
        result.steps.push_back({nodes[i].how, nodes[i].cell, nodes[i].t});
      std::reverse(result.steps.begin(), result.steps.end());
      result.found = true;
      return result;
    }
    const int x = g.X(n.cell), z = g.Z(n.cell);
    for (int k = 0; k < 8; ++k) {
      if (!CanStep(g, x, z, k)) continue;
      const int j = g.Index(x + kDx[k], z + kDz[k]);
      // A straight step of 0.4 m at 3.5 m/s takes about 0.114 s, a diagonal one about 0.162 s.
      const double t = n.t + g.cell * (k >= 4 ? M_SQRT2 : 1.0) / speed;
      // Both ends of the step, at both of its times, are out of sight.
      if (safe(j, t) && safe(n.cell, t) && safe(j, n.t)) push(j, t, index, PlanStep::How::Move);
    }
    const double later = n.t + kTick;
    // Hiding is tried only where waiting is unsafe; it excuses the baby from cones but not from
    // runners, whose lead is checked again.
    if (safe(n.cell, later)) push(n.cell, later, index, PlanStep::How::Wait);
    else if (q.hiding && (q.runnerTime.empty() || later + q.runnerSeconds < q.runnerTime[n.cell]))
      push(n.cell, later, index, PlanStep::How::Hide);
  }
  // Also reached when maxStates stops the search, so a result without a plan does not prove that
  // no way exists.
  return result;
}

}  // namespace solver
