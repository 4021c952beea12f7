#pragma once
// The level check: every level scene of the build list, loaded beside the persistent
// scene "Game" the way the level loader puts it there, must load without a content error
// (dangling references, unknown tags or layers, bad fields: the loader's own messages)
// and must hold what a level needs (game/flow/level_coverage); a level made from a level
// file must put nothing inside furniture or off the floor (tools/levels/placement_check.hpp).
// Each level loads in an engine of its own, so one level's objects never hide another's
// mistakes.
#include <filesystem>
#include <string>
#include <vector>

namespace playback {

// The loader's message for level `n` ("Level{n}"), or empty when it is sound.
std::string CheckLevel(const std::filesystem::path& contentDir, int n);
// One message per unsound level, and for a build list or level system that does not cover
// every level scene file ("Game" first, then "Level1", "Level2", ... in order).
std::vector<std::string> CheckLevels(const std::filesystem::path& contentDir);

}  // namespace playback
