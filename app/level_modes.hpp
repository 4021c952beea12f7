#pragma once
// The level maker's modes: building the level scenes from content/levels/.
#include <string>

namespace app {

// --build-levels: writes each level's scene and asset; 0 when every level built.
int RunBuildLevels(const std::string& contentDir);

}  // namespace app
