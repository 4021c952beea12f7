/*
 * Finds paths on the grid with a jump point search, then pulls them straight. FindPath first moves
 * a blocked or unreachable end to a walkable cell and tries a direct line; only if that fails does
 * Search run, leaving a chain of parents from goal to start. The chain becomes points in raw_,
 * which Smooth thins into corners. The search arrays are kept between calls and told apart by a
 * generation number, so one pathfinder serves one search at a time.
 */
#include "engine/nav/nav_path.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace engine {

namespace {

constexpr float kSqrt2 = 1.41421356f;

// Length in cells of the shortest eight-way walk on open floor: (5, 2) costs 5 + 0.414 * 2 = 5.83.
// It is exact for a jump, which is wholly straight or wholly diagonal, and never too long as an
// estimate.
float Octile(int dx, int dz) {
  const int ax = std::abs(dx), az = std::abs(dz);
  return static_cast<float>(std::max(ax, az)) + (kSqrt2 - 1.0f) * static_cast<float>(std::min(ax, az));
}

// Scans a line of blocked bits from `pos` (exclusive) in direction `dir`, between its two
// neighbour lines `a` and `b`. Stops at the first forced position (a side cell that opens
// just past a blocked one) or the goal; returns -1 when a wall comes first.
int Scan(const std::uint64_t* line, const std::uint64_t* a, const std::uint64_t* b, int words, int pos, int dir,
         int goal) {
  if (dir > 0) {
    const int p = pos + 1;
    // Drops the bits before p in the first word only; later words are read whole.
    std::uint64_t keep = ~0ull << (p & 63);
    for (int k = p >> 6; k < words; ++k, keep = ~0ull) {
      const std::uint64_t pa = k ? a[k - 1] : ~0ull, pb = k ? b[k - 1] : ~0ull;
      // Marks cells of the side line that are free just after a blocked one: with cell 5 blocked
      // and 6 free, the shift moves bit 5 to 6 and the mask keeps it. The top bit of the previous
      // word carries over the word edge.
      const std::uint64_t fa = ((a[k] << 1) | (pa >> 63)) & ~a[k];
      const std::uint64_t fb = ((b[k] << 1) | (pb >> 63)) & ~b[k];
      const std::uint64_t stop = (line[k] | fa | fb) & keep;
      if (!stop) continue;
      const int s = k * 64 + std::countr_zero(stop);
      // The goal wins if it lies no farther than the stop. A goal of -1, meaning not on this line,
      // can never pass.
      if (goal >= p && goal <= s) return goal;
      return ((line[k] >> (s & 63)) & 1u) ? -1 : s;
    }
    return -1;
  }
  const int p = pos - 1;
  if (p < 0) return -1;
  // The mirror image: bits above p are dropped, shifts run the other way and the highest set bit
  // is the nearest stop.
  std::uint64_t keep = ~0ull >> (63 - (p & 63));
  for (int k = p >> 6; k >= 0; --k, keep = ~0ull) {
    const std::uint64_t na = k + 1 < words ? a[k + 1] : ~0ull, nb = k + 1 < words ? b[k + 1] : ~0ull;
    const std::uint64_t fa = ((a[k] >> 1) | (na << 63)) & ~a[k];
    const std::uint64_t fb = ((b[k] >> 1) | (nb << 63)) & ~b[k];
    const std::uint64_t stop = (line[k] | fa | fb) & keep;
    if (!stop) continue;
    const int s = k * 64 + 63 - std::countl_zero(stop);
    if (goal <= p && goal >= s) return goal;
    return ((line[k] >> (s & 63)) & 1u) ? -1 : s;
  }
  return -1;
}

}  // namespace

NavCell NavPathfinder::JumpStraight(const NavGrid& grid, int x, int z, int dx, int dz, NavCell goal) const {
  if (dx != 0) {
    // The neighbour lines z - 1 and z + 1 exist because jumps start from inner cells.
    const int s = Scan(grid.Row(z), grid.Row(z - 1), grid.Row(z + 1), grid.rowWords(), x, dx, goal.z == z ? goal.x : -1);
    return s < 0 ? NavCell{-1, -1} : NavCell{s, z};
  }
  const int s =
      Scan(grid.Column(x), grid.Column(x - 1), grid.Column(x + 1), grid.columnWords(), z, dz, goal.x == x ? goal.z : -1);
  return s < 0 ? NavCell{-1, -1} : NavCell{x, s};
}

NavCell NavPathfinder::JumpDiagonal(const NavGrid& grid, int x, int z, int dx, int dz, NavCell goal) const {
  for (;;) {
    // A diagonal step needs both side cells free as well as the target, so paths do not cut
    // corners. The blocked border ends the loop.
    if (grid.Blocked(x + dx, z) || grid.Blocked(x, z + dz) || grid.Blocked(x + dx, z + dz)) return {-1, -1};
    x += dx;
    z += dz;
    if (x == goal.x && z == goal.z) return {x, z};
    // A cell from which a straight scan finds something becomes a node; Search scans those
    // directions again when it expands it.
    if (JumpStraight(grid, x, z, dx, 0, goal).x >= 0 || JumpStraight(grid, x, z, 0, dz, goal).x >= 0) return {x, z};
  }
}

void NavPathfinder::Prepare(const NavGrid& grid) {
  const std::size_t n = static_cast<std::size_t>(grid.width()) * grid.depth();
  // Only the cell count matters: entries left from another grid of the same size carry old
  // generation stamps and are ignored.
  if (g_.size() == n) return;
  g_.assign(n, 0);
  parent_.assign(n, -1);
  dir_.assign(n, 0);
  seen_.assign(n, 0);
  closed_.assign(n, 0);
  // Room for as many open entries and chain links as cells, which a search rarely
  // passes: a longer search than any before then does not grow them mid-chase.
  heap_.reserve(n);
  chain_.reserve(n);
  raw_.reserve(std::min<std::size_t>(n, 1024));
  generation_ = 0;
}

bool NavPathfinder::Search(const NavGrid& grid, NavCell start, NavCell goal) {
  Prepare(grid);
  // Stamps replace clearing the arrays for each search. When the counter wraps to 0, old stamps
  // could match again, so they are wiped and counting restarts at 1.
  if (++generation_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    std::fill(closed_.begin(), closed_.end(), 0);
    generation_ = 1;
  }
  const std::uint32_t gen = generation_;
  const int goalIndex = grid.Index(goal.x, goal.z);
  // dir_ keeps the step direction a node was reached by, packed as (dx + 1) * 3 + (dz + 1).
  auto push = [&](NavCell c, int index, float g, int parent, int dir) {
    seen_[index] = gen;
    g_[index] = g;
    parent_[index] = parent;
    dir_[index] = static_cast<std::uint8_t>(dir);
    heap_.emplace_back(g + Octile(goal.x - c.x, goal.z - c.z), index);
    std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
  };
  heap_.clear();
  // Direction 4 unpacks to (0, 0); the start has no parent and is expanded in all eight
  // directions.
  push(start, grid.Index(start.x, start.z), 0.0f, -1, 4);
  while (!heap_.empty()) {
    std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
    const int i = heap_.back().second;
    heap_.pop_back();
    // A node reached again by a shorter way is pushed a second time, and its older entry is
    // skipped here.
    if (closed_[i] == gen) continue;
    closed_[i] = gen;
    ++expanded_;
    if (i == goalIndex) return true;
    const NavCell c = grid.CellAt(i);
    int dirs[8][2];
    int count = 0;
    auto add = [&](int dx, int dz) {
      dirs[count][0] = dx;
      dirs[count][1] = dz;
      ++count;
    };
    if (parent_[i] < 0) {
      for (int dz = -1; dz <= 1; ++dz)
        for (int dx = -1; dx <= 1; ++dx)
          if (dx || dz) add(dx, dz);
    } else {
      // Undoes the packing: 7 gives 7 / 3 - 1 = 1 and 7 % 3 - 1 = 0, a step along +X.
      const int dx = dir_[i] / 3 - 1, dz = dir_[i] % 3 - 1;
      if (dx && dz) {
        add(dx, 0);
        add(0, dz);
        add(dx, dz);
      } else if (dx) {
        // Going straight, a turn is worth trying only where a side cell opens just past a blocked
        // one, the same places where Scan stops. Moving +X at (8, 4) with (7, 5) blocked and (8,
        // 5) free adds (0, 1) and (1, 1).
        add(dx, 0);
        for (int s = -1; s <= 1; s += 2)
          if (grid.Blocked(c.x - dx, c.z + s) && !grid.Blocked(c.x, c.z + s)) {
            add(0, s);
            add(dx, s);
          }
      } else {
        add(0, dz);
        for (int s = -1; s <= 1; s += 2)
          if (grid.Blocked(c.x + s, c.z - dz) && !grid.Blocked(c.x + s, c.z)) {
            add(s, 0);
            add(s, dz);
          }
      }
    }
    for (int k = 0; k < count; ++k) {
      const int dx = dirs[k][0], dz = dirs[k][1];
      const NavCell jc =
          (dx && dz) ? JumpDiagonal(grid, c.x, c.z, dx, dz, goal) : JumpStraight(grid, c.x, c.z, dx, dz, goal);
      if (jc.x < 0) continue;
      const int j = grid.Index(jc.x, jc.z);
      if (closed_[j] == gen) continue;
      const float g = g_[i] + Octile(jc.x - c.x, jc.z - c.z);
      // Without a stamp of this search, g_[j] is a leftover and must not be compared.
      if (seen_[j] != gen || g < g_[j]) push(jc, j, g, i, (dx + 1) * 3 + (dz + 1));
    }
  }
  return false;
}

void NavPathfinder::Smooth(const NavGrid& grid, std::vector<Vector2>& corners) {
  // Greedy string pulling: keep a corner only where the line from the last kept one
  // to the corner after it is blocked.
  corners.clear();
  const std::size_t n = raw_.size();
  corners.push_back(raw_[0]);
  std::size_t anchor = 0;
  // For points A, B, C, D where A sees C but not D, B is dropped, C is kept and becomes the
  // anchor, and the result is A, C, D.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    if (!grid.LineClear(raw_[anchor], raw_[i + 1])) {
      corners.push_back(raw_[i]);
      anchor = i;
    }
  }
  corners.push_back(raw_[n - 1]);
}

NavPathStatus NavPathfinder::FindPath(const NavGrid& grid, const Vector2& from, const Vector2& to,
                                      std::vector<Vector2>& corners) {
  corners.clear();
  expanded_ = 0;
  if (grid.empty()) return NavPathStatus::Invalid;
  NavCell s = grid.CellOf(from);
  Vector2 start = from;
  // CellOf clamps, so a point off the grid may seem to stand on a walkable edge cell; Contains
  // tells them apart.
  if (!grid.Contains(from) || grid.Blocked(s.x, s.z)) {
    if (!grid.NearestWalkable(from, -1, s)) return NavPathStatus::Invalid;
    start = grid.CenterOf(s.x, s.z);
  }
  const int area = grid.Area(s.x, s.z);
  NavCell g = grid.CellOf(to);
  Vector2 end = to;
  NavPathStatus status = NavPathStatus::Complete;
  // The replacement goal is sought only in the start's own area, so the search is not spent on a
  // goal it cannot reach.
  if (!grid.Contains(to) || grid.Blocked(g.x, g.z) || grid.Area(g.x, g.z) != area) {
    if (!grid.NearestWalkable(to, area, g)) return NavPathStatus::Invalid;
    end = grid.CenterOf(g.x, g.z);
    status = NavPathStatus::Partial;
  }
  // Cheap first: most queries of a chase see their target.
  if (grid.LineClear(start, end)) {
    if (start != from) corners.push_back(from);
    corners.push_back(start);
    corners.push_back(end);
    return status;
  }
  if (!Search(grid, s, g)) {
    corners.clear();
    return NavPathStatus::Invalid;
  }
  chain_.clear();
  for (int i = grid.Index(g.x, g.z); i >= 0; i = parent_[i]) chain_.push_back(i);
  std::reverse(chain_.begin(), chain_.end());
  raw_.clear();
  raw_.push_back(start);
  const Vector2 startCenter = grid.CenterOf(s.x, s.z), endCenter = grid.CenterOf(g.x, g.z);
  // An off-centre start or end may not see the next jump point; its cell centre does.
  if (chain_.size() > 1) {
    const NavCell c1 = grid.CellAt(chain_[1]);
    if (!grid.LineClear(start, grid.CenterOf(c1.x, c1.z))) raw_.push_back(startCenter);
  }
  // The first and last cells are left out because the exact start and end stand for them.
  for (std::size_t k = 1; k + 1 < chain_.size(); ++k) {
    const NavCell c = grid.CellAt(chain_[k]);
    raw_.push_back(grid.CenterOf(c.x, c.z));
  }
  if (!grid.LineClear(raw_.back(), end)) raw_.push_back(endCenter);
  raw_.push_back(end);
  Smooth(grid, corners);
  // The step out of a blocked start goes in front of the smoothed path.
  if (start != from) corners.insert(corners.begin(), from);
  return status;
}

}  // namespace engine
