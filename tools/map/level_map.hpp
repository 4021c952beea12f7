#pragma once
// A level seen from above, north up: walls and furniture, the navigation grid's blocked
// cells, each cone at the start and the floor its cone sweeps, patrol routes and posts,
// the runners and the tables, the object and the finish, and the solver's way with the
// points where the baby was seen or hid; a legend and the difficulty beside it.
#include <filesystem>
#include <string>

#include "tools/map/canvas.hpp"
#include "tools/solver/level_probe.hpp"
#include "tools/solver/solver.hpp"

namespace map {

inline constexpr float kPixelsPerMetre = 36.0f;

// `solve` may be unsolved (no way drawn); `caption` goes under the title.
Canvas DrawLevelMap(const solver::LevelPicture& picture, const solver::SolveResult& solve, const std::string& caption);

}  // namespace map
