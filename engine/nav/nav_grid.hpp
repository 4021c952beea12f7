#pragma once
// The baked navigation grid: square cells on the floor, each walkable or blocked.
// Static blocking comes from baking; carved cells are counted per obstacle so that
// overlapping obstacles restore correctly. Cells are addressed with a ring of blocked
// border cells around the area, so searches never test bounds.
#include <cstdint>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/nav/nav_shape.hpp"

namespace engine {

struct NavCell {
  int x = 0, z = 0;  // grid coordinates, border ring included (inner cells start at 1)
  bool operator==(const NavCell& o) const { return x == o.x && z == o.z; }
};

// What changed since the changes were last taken: the rectangle of cells touched and
// whether cells became blocked or walkable.
struct NavGridChange {
  bool blocked = false;
  bool opened = false;
  int minX = 0, minZ = 0, maxX = -1, maxZ = -1;
  bool any() const { return blocked || opened; }
};

class NavGrid {
 public:
  // Empties the grid over [min, max] in XZ with square cells; every inner cell walkable.
  void Reset(const Vector2& min, const Vector2& max, float cellSize);

  int width() const { return w_; }   // border included
  int depth() const { return h_; }   // border included
  int innerWidth() const { return w_ - 2; }
  int innerDepth() const { return h_ - 2; }
  float cellSize() const { return cell_; }
  const Vector2& min() const { return min_; }
  bool empty() const { return w_ == 0; }

  int Index(int x, int z) const { return z * w_ + x; }
  NavCell CellAt(int index) const { return {index % w_, index / w_}; }
  bool Inner(int x, int z) const { return x >= 1 && z >= 1 && x < w_ - 1 && z < h_ - 1; }
  // The cell holding p, clamped to the inner cells.
  NavCell CellOf(const Vector2& p) const;
  bool Contains(const Vector2& p) const;
  Vector2 CenterOf(int x, int z) const {
    return {min_.x + (static_cast<float>(x) - 0.5f) * cell_, min_.y + (static_cast<float>(z) - 0.5f) * cell_};
  }

  bool Blocked(int x, int z) const { return (rows_[z * rw_ + (x >> 6)] >> (x & 63)) & 1u; }
  bool Walkable(int x, int z) const { return !Blocked(x, z); }
  bool StaticBlocked(int x, int z) const { return static_[Index(x, z)] != 0; }
  bool Carved(int x, int z) const { return carve_[Index(x, z)] != 0; }
  // Connected area of a walkable cell (-1 for blocked cells); cells share an area when
  // an agent can walk from one to the other.
  int Area(int x, int z) const;

  // Baking: blocks every cell whose centre lies within `grow` of the footprint.
  void BlockStatic(const NavFootprint& f, float grow);
  // Carving: counts the same cells once more and appends them to `cells`; Uncarve
  // undoes exactly such a list.
  void Carve(const NavFootprint& f, float grow, std::vector<int>& cells);
  void Uncarve(const std::vector<int>& cells);

  // True when the segment a-b (XZ) touches only walkable cells.
  bool LineClear(const Vector2& a, const Vector2& b) const;
  // The walkable cell nearest to p, in area `area` (or any area when -1). False if none.
  bool NearestWalkable(const Vector2& p, int area, NavCell& out) const;

  std::uint64_t version() const { return version_; }
  NavGridChange TakeChanges();
  int blockedCount() const;

  // Blocked bits for the search: row z holds cell x at bit x; column x holds cell z at bit z.
  const std::uint64_t* Row(int z) const { return rows_.data() + static_cast<std::size_t>(z) * rw_; }
  const std::uint64_t* Column(int x) const { return cols_.data() + static_cast<std::size_t>(x) * cw_; }
  int rowWords() const { return rw_; }
  int columnWords() const { return cw_; }

 private:
  template <class Fn>
  void ForCellsNear(const NavFootprint& f, float grow, Fn&& fn);
  void SetBit(int x, int z, bool blocked);
  void NoteChange(int x, int z, bool blocked);
  void Relabel() const;

  Vector2 min_{0.0f};
  float cell_ = 0.1f;
  int w_ = 0, h_ = 0, rw_ = 0, cw_ = 0;
  std::vector<std::uint64_t> rows_, cols_;
  std::vector<std::uint8_t> static_;
  std::vector<std::uint16_t> carve_;
  mutable std::vector<int> area_;
  struct Box {
    int minX, minZ, maxX, maxZ;
  };
  mutable std::vector<Box> areaBoxes_;
  mutable std::vector<int> stack_;
  mutable bool areasDirty_ = true;
  std::uint64_t version_ = 0;
  NavGridChange change_;
};

}  // namespace engine
