#pragma once
// A box carved out of the navigation grid while the obstacle is switched on, grown by
// each surface's agent radius; switching it off restores the cells. A carving obstacle
// that moves or changes size is carved again, once per navigation step.
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/nav/nav_shape.hpp"

namespace engine {

class NavSurface;

class NavObstacle final : public Component {
 public:
  // Room for the cells of a large table's carving, kept from load: an obstacle enabled
  // during play (a table a chaser bumps) carves without allocating.
  static constexpr std::size_t kReservedCells = 512;
  NavObstacle();
  Vector3 center{0.0f};  // local to the transform
  Vector3 size{1.0f};    // local, scaled by the transform
  bool carve = true;

  void OnEnable() override;
  void OnDisable() override;

  // The box in world space.
  NavShape Shape() const;
  bool carving() const;
  // Grid cells this obstacle holds on `s` (for tests and the debug view).
  int CarvedCellCount(const NavSurface& s) const;

  // Called by the navigation step and by surfaces.
  void Refresh();
  void CarveOn(NavSurface& s);
  void ForgetSurface(NavSurface* s);

 private:
  // One per surface, kept when emptied: an obstacle that moves every frame carves again
  // into the cells it already has room for.
  struct Carving {
    NavSurface* surface;
    std::uint64_t bake;
    std::vector<int> cells;
  };
  void CarveAll();
  void UncarveAll();

  std::vector<Carving> carvings_;
  std::vector<std::vector<int>> spareCells_;  // cell lists of carvings gone, for the next ones
  NavShape carvedShape_;
  bool carvedFlag_ = false;
};

}  // namespace engine
