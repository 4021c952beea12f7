#pragma once
// The lists a new level would otherwise be typed into: the scene list of content/build.json
// and the chapters of content/assets/GameLevelSystem.json. Both are derived from the level
// files, so adding content/levels/Level{N}.json is the whole of adding a level.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/levels/level_scene.hpp"

namespace levels {

struct LevelLists {
  std::filesystem::path buildFile, systemFile;
  nlohmann::json build, system;
};

// Scenes that are not levels keep their place at the front of the build list; the levels
// follow in the order of N. A chapter is a run of consecutive levels in one zone, so a zone
// that comes back later starts a chapter of its own. Throws engine::ContentError naming the
// level file when the numbers skip one (the game counts levels by position).
LevelLists BuildLists(const std::filesystem::path& contentDir, const std::vector<LevelFiles>& files);

}  // namespace levels
