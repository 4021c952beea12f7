/*
 * Keeps a grid of walkable and blocked cells as bits stored twice, by row and by column, beside
 * per-cell arrays that remember why a cell is blocked. Reset sizes everything and comes first;
 * BlockStatic then blocks cells for good, while Carve and Uncarve raise and lower counts and flip
 * bits only where a cell really changes. Each flip marks the area labels stale, and the next query
 * that needs them floods them anew. TakeChanges hands over the rectangle that carving has touched
 * since the last call.
 */
#include "engine/nav/nav_grid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Blocks the first and last of `lines` bit lines of `length` cells (`words` words each),
// and in the others the first cell, the last and the padding bits past it.
void MarkBorder(std::vector<std::uint64_t>& bits, int lines, int length, int words) {
  // With length 102 and 2 words, bits 101 to 127 of a middle line are set, so a word-wise scan for
  // blocked bits stops at the line's end.
  for (int l = 0; l < lines; ++l) {
    std::uint64_t* line = bits.data() + static_cast<std::size_t>(l) * words;
    if (l == 0 || l == lines - 1) {
      std::fill(line, line + words, ~0ull);
      continue;
    }
    line[0] |= 1ull;
    for (int i = length - 1; i < words * 64; ++i) line[i >> 6] |= 1ull << (i & 63);
  }
}
}  // namespace

void NavGrid::Reset(const Vector2& min, const Vector2& max, float cellSize) {
  min_ = min;
  cell_ = cellSize;
  // The 1e-4 keeps float noise from adding a cell: 100.00001 cells still round to 100, the border
  // makes w_ 102, and rw_ becomes (102 + 63) / 64 = 2 words. A part cell counts whole, so the grid
  // may reach past max.
  w_ = static_cast<int>(std::ceil((max.x - min.x) / cellSize - 1e-4f)) + 2;
  h_ = static_cast<int>(std::ceil((max.y - min.y) / cellSize - 1e-4f)) + 2;
  rw_ = (w_ + 63) / 64;
  cw_ = (h_ + 63) / 64;
  rows_.assign(static_cast<std::size_t>(rw_) * h_, 0);
  cols_.assign(static_cast<std::size_t>(cw_) * w_, 0);
  const std::size_t n = static_cast<std::size_t>(w_) * h_;
  static_.assign(n, 0);
  carve_.assign(n, 0);
  area_.assign(n, -1);
  // Room for the labelling of areas at bake time, not in the frame where carving first
  // splits an area: a flood holds each cell at most once.
  stack_.reserve(n);
  areaBoxes_.reserve(n / 8);
  MarkBorder(rows_, h_, w_, rw_);
  MarkBorder(cols_, w_, h_, cw_);
  for (int x = 0; x < w_; ++x) {
    static_[Index(x, 0)] = static_[Index(x, h_ - 1)] = 1;
  }
  for (int z = 0; z < h_; ++z) {
    static_[Index(0, z)] = static_[Index(w_ - 1, z)] = 1;
  }
  areasDirty_ = true;
  // version_ goes on counting across bakes, so a number remembered from the old grid does not
  // match the new one. Pending changes are dropped because their coordinates belong to the old
  // layout.
  ++version_;
  change_ = {};
}

// The + 1 skips the border ring: with min 0 and cell 0.5, x = 1.2 gives floor(2.4) + 1 = 3, whose
// centre is 1.25. The inner max keeps clamp's bounds in order on a grid without inner cells.
NavCell NavGrid::CellOf(const Vector2& p) const {
  const int x = static_cast<int>(std::floor((p.x - min_.x) / cell_)) + 1;
  const int z = static_cast<int>(std::floor((p.y - min_.y) / cell_)) + 1;
  return {std::clamp(x, 1, std::max(1, w_ - 2)), std::clamp(z, 1, std::max(1, h_ - 2))};
}

bool NavGrid::Contains(const Vector2& p) const {
  return p.x >= min_.x && p.y >= min_.y && p.x <= min_.x + static_cast<float>(w_ - 2) * cell_ &&
         p.y <= min_.y + static_cast<float>(h_ - 2) * cell_;
}

// Labels are refreshed on demand, so many carvings in a row cost one flood. This const call may
// rewrite the label arrays, and a label kept from before a carving may name another area after it.
int NavGrid::Area(int x, int z) const {
  if (areasDirty_) Relabel();
  return area_[Index(x, z)];
}

void NavGrid::Relabel() const {
  std::fill(area_.begin(), area_.end(), -1);
  areaBoxes_.clear();
  int next = 0;
  for (int z = 1; z < h_ - 1; ++z) {
    for (int x = 1; x < w_ - 1; ++x) {
      const int start = Index(x, z);
      if (area_[start] >= 0 || Blocked(x, z)) continue;
      // Diagonal steps need both side cells free, so four-way flooding finds the same areas.
      stack_.clear();
      stack_.push_back(start);
      // Labelling on push rather than on pop keeps a cell from being stacked twice, which the
      // reserved stack size relies on.
      area_[start] = next;
      Box box{x, z, x, z};
      while (!stack_.empty()) {
        const int i = stack_.back();
        stack_.pop_back();
        const int cx = i % w_, cz = i / w_;
        box = {std::min(box.minX, cx), std::min(box.minZ, cz), std::max(box.maxX, cx), std::max(box.maxZ, cz)};
        const int around[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& d : around) {
          const int nx = cx + d[0], nz = cz + d[1];
          const int ni = Index(nx, nz);
          if (area_[ni] < 0 && !Blocked(nx, nz)) {
            area_[ni] = next;
            stack_.push_back(ni);
          }
        }
      }
      // Labels run from 0 without gaps, so the box at position k belongs to area k.
      areaBoxes_.push_back(box);
      ++next;
    }
  }
  areasDirty_ = false;
}

template <class Fn>
void NavGrid::ForCellsNear(const NavFootprint& f, float grow, Fn&& fn) {
  if (w_ == 0) return;
  // Solves CenterOf for the cell index. With min 0, cell 1, a footprint from 2 to 3 and grow 0.5,
  // the range is ceil(2.0) = 2 to floor(4.0) = 4, and the distance test below then settles each
  // cell.
  const int x0 = std::max(1, static_cast<int>(std::ceil((f.min.x - grow - min_.x) / cell_ + 0.5f)));
  const int x1 = std::min(w_ - 2, static_cast<int>(std::floor((f.max.x + grow - min_.x) / cell_ + 0.5f)));
  const int z0 = std::max(1, static_cast<int>(std::ceil((f.min.y - grow - min_.y) / cell_ + 0.5f)));
  const int z1 = std::min(h_ - 2, static_cast<int>(std::floor((f.max.y + grow - min_.y) / cell_ + 0.5f)));
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const float d = f.Distance(CenterOf(x, z));
      // The second test matters for grow 0, where a centre at distance 0 would fail the first.
      if (d < grow || d <= 0.0f) fn(x, z, Index(x, z));
    }
  }
}

// Both copies must change together: a search reads rows along X and columns along Z, and would see
// different walls otherwise.
void NavGrid::SetBit(int x, int z, bool blocked) {
  std::uint64_t& r = rows_[static_cast<std::size_t>(z) * rw_ + (x >> 6)];
  std::uint64_t& c = cols_[static_cast<std::size_t>(x) * cw_ + (z >> 6)];
  if (blocked) {
    r |= 1ull << (x & 63);
    c |= 1ull << (z & 63);
  } else {
    r &= ~(1ull << (x & 63));
    c &= ~(1ull << (z & 63));
  }
  areasDirty_ = true;
}

void NavGrid::NoteChange(int x, int z, bool blocked) {
  // The first change sets the rectangle outright; merging with the empty default would stretch it
  // to cell 0.
  if (!change_.any()) {
    change_.minX = change_.maxX = x;
    change_.minZ = change_.maxZ = z;
  } else {
    change_.minX = std::min(change_.minX, x);
    change_.maxX = std::max(change_.maxX, x);
    change_.minZ = std::min(change_.minZ, z);
    change_.maxZ = std::max(change_.maxZ, z);
  }
  (blocked ? change_.blocked : change_.opened) = true;
  ++version_;
}

void NavGrid::BlockStatic(const NavFootprint& f, float grow) {
  ForCellsNear(f, grow, [this](int x, int z, int i) {
    if (static_[i]) return;
    static_[i] = 1;
    SetBit(x, z, true);
  });
  // Baking raises the version but records no change rectangle.
  ++version_;
}

void NavGrid::Carve(const NavFootprint& f, float grow, std::vector<int>& cells) {
  ForCellsNear(f, grow, [&](int x, int z, int i) {
    // Statically blocked cells are listed and counted too, so that Uncarve lowers exactly what was
    // raised. Where two obstacles overlap the count goes 0, 1, 2; removing one leaves 1 and the
    // cell stays blocked until the other goes.
    cells.push_back(i);
    if (carve_[i]++ == 0 && !static_[i]) {
      SetBit(x, z, true);
      NoteChange(x, z, true);
    }
  });
}

void NavGrid::Uncarve(const std::vector<int>& cells) {
  for (int i : cells) {
    if (i < 0 || static_cast<std::size_t>(i) >= carve_.size() || carve_[i] == 0) continue;
    if (--carve_[i] == 0 && !static_[i]) {
      const NavCell c = CellAt(i);
      SetBit(c.x, c.z, false);
      NoteChange(c.x, c.z, false);
    }
  }
}

bool NavGrid::LineClear(const Vector2& a, const Vector2& b) const {
  if (w_ == 0) return false;
  const float x0 = (a.x - min_.x) / cell_ + 1.0f, z0 = (a.y - min_.y) / cell_ + 1.0f;
  const float x1 = (b.x - min_.x) / cell_ + 1.0f, z1 = (b.y - min_.y) / cell_ + 1.0f;
  int ix = static_cast<int>(std::floor(x0)), iz = static_cast<int>(std::floor(z0));
  const int ex = static_cast<int>(std::floor(x1)), ez = static_cast<int>(std::floor(z1));
  // Testing both ends against the inner cells keeps the walk between them off the array bounds.
  if (!Inner(ix, iz) || !Inner(ex, ez) || Blocked(ix, iz)) return false;
  const float dx = x1 - x0, dz = z1 - z0;
  const int sx = dx > 0 ? 1 : -1, sz = dz > 0 ? 1 : -1;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float tdx = dx != 0 ? 1.0f / std::abs(dx) : kInf;
  const float tdz = dz != 0 ? 1.0f / std::abs(dz) : kInf;
  // tx and tz are the fractions of the segment at which it next crosses a cell edge in X and Z.
  // From x0 = 1.25 with dx = 2, tdx is 0.5 and tx is 0.75 * 0.5 = 0.375.
  float tx = dx > 0 ? (static_cast<float>(ix) + 1 - x0) * tdx : dx < 0 ? (x0 - static_cast<float>(ix)) * tdx : kInf;
  float tz = dz > 0 ? (static_cast<float>(iz) + 1 - z0) * tdz : dz < 0 ? (z0 - static_cast<float>(iz)) * tdz : kInf;
  constexpr float kCorner = 1e-6f;
  while (ix != ex || iz != ez) {
    // An axis that has reached its end cell no longer steps, so rounding in tx or tz cannot carry
    // the walk past the end.
    const bool canX = ix != ex, canZ = iz != ez;
    const bool stepX = canX && (!canZ || tx <= tz + kCorner);
    const bool stepZ = canZ && (!canX || tz <= tx + kCorner);
    if (stepX && stepZ) {
      // Through a cell corner: the line touches both side cells.
      if (Blocked(ix + sx, iz) || Blocked(ix, iz + sz)) return false;
    }
    if (stepX) {
      ix += sx;
      tx += tdx;
    }
    if (stepZ) {
      iz += sz;
      tz += tdz;
    }
    if (Blocked(ix, iz)) return false;
  }
  return true;
}

bool NavGrid::NearestWalkable(const Vector2& p, int area, NavCell& out) const {
  if (w_ == 0) return false;
  if (areasDirty_) Relabel();
  // A label past the last box names no area in the present labelling.
  if (area >= static_cast<int>(areaBoxes_.size())) return false;
  // Rings of cells around p, clipped to the area's bounding box, so that a far or small
  // area costs its box rather than the whole grid.
  const Box box = area >= 0 ? areaBoxes_[static_cast<std::size_t>(area)] : Box{1, 1, w_ - 2, h_ - 2};
  const NavCell c = CellOf(p);
  const Vector2 cc = CenterOf(c.x, c.z);
  const float off = std::max(std::abs(p.x - cc.x), std::abs(p.y - cc.y));
  float best = std::numeric_limits<float>::infinity();
  bool found = false;
  auto consider = [&](int x, int z) {
    if (Blocked(x, z) || (area >= 0 && area_[Index(x, z)] != area)) return;
    const Vector2 d = CenterOf(x, z) - p;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    if (dist < best) {
      best = dist;
      out = {x, z};
      found = true;
    }
  };
  // r0 is the first ring that touches the box and r1 the last: from c.x = 2, a box spanning 10 to
  // 12 in X starts no earlier than ring 8.
  const int r0 = std::max({0, box.minX - c.x, c.x - box.maxX, box.minZ - c.z, c.z - box.maxZ});
  const int r1 = std::max({c.x - box.minX, box.maxX - c.x, c.z - box.minZ, box.maxZ - c.z});
  for (int r = r0; r <= r1; ++r) {
    // No centre on ring r is nearer to p than r * cell_ - off. With cell 1, off 0.5 and best 1.2,
    // ring 1 (0.5) is still searched and ring 2 (1.5) ends the search.
    if (static_cast<float>(r) * cell_ - off > best) break;
    const int z0 = std::max(box.minZ, c.z - r), z1 = std::min(box.maxZ, c.z + r);
    const int x0 = std::max(box.minX, c.x - r), x1 = std::min(box.maxX, c.x + r);
    for (int z = z0; z <= z1; ++z) {
      // The ring's top and bottom rows are walked whole, the rows between only at their two side
      // cells, so no cell is visited twice.
      if (z == c.z - r || z == c.z + r) {
        for (int x = x0; x <= x1; ++x) consider(x, z);
      } else {
        if (c.x - r >= box.minX) consider(c.x - r, z);
        if (r > 0 && c.x + r <= box.maxX) consider(c.x + r, z);
      }
    }
  }
  return found;
}

NavGridChange NavGrid::TakeChanges() {
  // Each change is handed out once, so whoever takes it has to pass it on to everyone who needs
  // it.
  NavGridChange c = change_;
  change_ = {};
  return c;
}

int NavGrid::blockedCount() const {
  int n = 0;
  for (int z = 1; z < h_ - 1; ++z)
    for (int x = 1; x < w_ - 1; ++x) n += Blocked(x, z) ? 1 : 0;
  return n;
}

}  // namespace engine
