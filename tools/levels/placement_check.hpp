#pragma once
// Where a level puts its people and things, checked against the level as the game loads it:
// a chaser, a route point, the baby, the object to steal or the finish that stands inside a
// solid collider (a chaser inside the barbecue) or away from the floor the baby can reach
// (beyond a wall, on an island of floor furniture closes off) is a fault of the level file.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/levels/level_file.hpp"

namespace levels {

// `level` against the scenes loaded in the current engine: their solid colliders and the
// baked navigation surface. One message per fault, naming the level file and JSON path.
std::vector<std::string> CheckPlacement(const LevelSpec& level);

// Every level file of `contentDir`, each built scene loaded beside "Game" in a headless
// engine of its own.
std::vector<std::string> CheckPlacements(const std::filesystem::path& contentDir);

}  // namespace levels
