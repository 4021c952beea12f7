#pragma once
// Builds what the game loads from a level file: the scene (content/scenes/Level{N}.json)
// and the level's asset (content/assets/levels/Level{N}.json). The built files are
// generated: a level is changed in content/levels/, then rebuilt with
// `sneakling --build-levels`; a test fails while a built file differs from its source.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/levels/level_file.hpp"

namespace levels {

struct BuiltLevel {
  nlohmann::json scene;
  nlohmann::json asset;
};

// Zone looks come from content/levels/zones.json; prefabs are checked to exist. Throws
// engine::ContentError naming the level file and the JSON path.
BuiltLevel BuildLevel(const LevelSpec& level, const std::filesystem::path& contentDir);

// Level numbers a level file's name, a recording or a command line may give.
inline constexpr int kMaxLevelNumber = 10000;

struct LevelFiles {
  int number = 0;
  std::filesystem::path source, scene, asset;
};
// content/levels/Level{N}.json in the order of N (none without a levels folder). Throws
// engine::ContentError for a missing content folder and for a number out of
// 1..kMaxLevelNumber, naming the file.
std::vector<LevelFiles> ListLevels(const std::filesystem::path& contentDir);

// Writes every level's built files, each whole, once every level has built (a bad level
// throws ContentError, a failed write std::runtime_error naming the file); returns one line
// per file written or unchanged.
std::vector<std::string> WriteLevels(const std::filesystem::path& contentDir);
// One message per built file that is missing or differs from what its level file builds.
std::vector<std::string> StaleLevels(const std::filesystem::path& contentDir);

}  // namespace levels
