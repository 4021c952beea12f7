#include "engine/nav/nav_grid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void NavGrid::Reset(const Vector2& min, const Vector2& max, float cellSize) {
  min_ = min;
  cell_ = cellSize;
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
  // The border ring and the padding bits past the last cell read as blocked.
  for (int z = 0; z < h_; ++z) {
    std::uint64_t* row = rows_.data() + static_cast<std::size_t>(z) * rw_;
    if (z == 0 || z == h_ - 1) {
      std::fill(row, row + rw_, ~0ull);
    } else {
      row[0] |= 1ull;
      for (int x = w_ - 1; x < rw_ * 64; ++x) row[x >> 6] |= 1ull << (x & 63);
    }
  }
  for (int x = 0; x < w_; ++x) {
    std::uint64_t* col = cols_.data() + static_cast<std::size_t>(x) * cw_;
    if (x == 0 || x == w_ - 1) {
      std::fill(col, col + cw_, ~0ull);
    } else {
      col[0] |= 1ull;
      for (int z = h_ - 1; z < cw_ * 64; ++z) col[z >> 6] |= 1ull << (z & 63);
    }
  }
  for (int x = 0; x < w_; ++x) {
    static_[Index(x, 0)] = static_[Index(x, h_ - 1)] = 1;
  }
  for (int z = 0; z < h_; ++z) {
    static_[Index(0, z)] = static_[Index(w_ - 1, z)] = 1;
  }
  areasDirty_ = true;
  ++version_;
  change_ = {};
}

NavCell NavGrid::CellOf(const Vector2& p) const {
  const int x = static_cast<int>(std::floor((p.x - min_.x) / cell_)) + 1;
  const int z = static_cast<int>(std::floor((p.y - min_.y) / cell_)) + 1;
  return {std::clamp(x, 1, std::max(1, w_ - 2)), std::clamp(z, 1, std::max(1, h_ - 2))};
}

bool NavGrid::Contains(const Vector2& p) const {
  return p.x >= min_.x && p.y >= min_.y && p.x <= min_.x + static_cast<float>(w_ - 2) * cell_ &&
         p.y <= min_.y + static_cast<float>(h_ - 2) * cell_;
}

int NavGrid::Area(int x, int z) const {
  if (areasDirty_) Relabel();
  return area_[Index(x, z)];
}

void NavGrid::Relabel() const {
  std::fill(area_.begin(), area_.end(), -1);
  int next = 0;
  for (int z = 1; z < h_ - 1; ++z) {
    for (int x = 1; x < w_ - 1; ++x) {
      const int start = Index(x, z);
      if (area_[start] >= 0 || Blocked(x, z)) continue;
      // Diagonal steps need both side cells free, so four-way flooding finds the same areas.
      stack_.clear();
      stack_.push_back(start);
      area_[start] = next;
      while (!stack_.empty()) {
        const int i = stack_.back();
        stack_.pop_back();
        const int cx = i % w_, cz = i / w_;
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
      ++next;
    }
  }
  areasDirty_ = false;
}

template <class Fn>
void NavGrid::ForCellsNear(const NavFootprint& f, float grow, Fn&& fn) {
  if (w_ == 0) return;
  const int x0 = std::max(1, static_cast<int>(std::ceil((f.min.x - grow - min_.x) / cell_ + 0.5f)));
  const int x1 = std::min(w_ - 2, static_cast<int>(std::floor((f.max.x + grow - min_.x) / cell_ + 0.5f)));
  const int z0 = std::max(1, static_cast<int>(std::ceil((f.min.y - grow - min_.y) / cell_ + 0.5f)));
  const int z1 = std::min(h_ - 2, static_cast<int>(std::floor((f.max.y + grow - min_.y) / cell_ + 0.5f)));
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const float d = f.Distance(CenterOf(x, z));
      if (d < grow || d <= 0.0f) fn(x, z, Index(x, z));
    }
  }
}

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
  ++version_;
}

void NavGrid::Carve(const NavFootprint& f, float grow, std::vector<int>& cells) {
  ForCellsNear(f, grow, [&](int x, int z, int i) {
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
  if (!Inner(ix, iz) || !Inner(ex, ez) || Blocked(ix, iz)) return false;
  const float dx = x1 - x0, dz = z1 - z0;
  const int sx = dx > 0 ? 1 : -1, sz = dz > 0 ? 1 : -1;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float tdx = dx != 0 ? 1.0f / std::abs(dx) : kInf;
  const float tdz = dz != 0 ? 1.0f / std::abs(dz) : kInf;
  float tx = dx > 0 ? (static_cast<float>(ix) + 1 - x0) * tdx : dx < 0 ? (x0 - static_cast<float>(ix)) * tdx : kInf;
  float tz = dz > 0 ? (static_cast<float>(iz) + 1 - z0) * tdz : dz < 0 ? (z0 - static_cast<float>(iz)) * tdz : kInf;
  constexpr float kCorner = 1e-6f;
  while (ix != ex || iz != ez) {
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
  const NavCell c = CellOf(p);
  const Vector2 cc = CenterOf(c.x, c.z);
  const float off = std::max(std::abs(p.x - cc.x), std::abs(p.y - cc.y));
  float best = std::numeric_limits<float>::infinity();
  bool found = false;
  auto consider = [&](int x, int z) {
    if (!Inner(x, z) || Blocked(x, z) || (area >= 0 && Area(x, z) != area)) return;
    const Vector2 d = CenterOf(x, z) - p;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    if (dist < best) {
      best = dist;
      out = {x, z};
      found = true;
    }
  };
  const int maxR = std::max(w_, h_);
  for (int r = 0; r <= maxR; ++r) {
    if (static_cast<float>(r) * cell_ - off > best) break;
    if (r == 0) {
      consider(c.x, c.z);
      continue;
    }
    for (int i = -r; i <= r; ++i) {
      consider(c.x + i, c.z - r);
      consider(c.x + i, c.z + r);
    }
    for (int j = -r + 1; j <= r - 1; ++j) {
      consider(c.x - r, c.z + j);
      consider(c.x + r, c.z + j);
    }
  }
  return found;
}

NavGridChange NavGrid::TakeChanges() {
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
