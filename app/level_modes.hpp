#pragma once
// The level maker's modes: building the level scenes from content/levels/, and proving a
// level winnable.
#include <cstdint>
#include <string>

#include "app/cli_modes.hpp"

namespace CLI {
class App;
}

namespace app {

struct LevelFlags {
  bool build = false;
  int solve = 0;
  bool report = false;
  int map = 0;
  std::string out;
  int human = 0, runs = 50;
  std::uint64_t seed = 1;  // the executable's --seed
  bool generate = false;
  std::string zone;
  int difficulty = 3;
};

// --build-levels, --solve N, --level-report, --map N and --out.
void AddLevelOptions(CLI::App& cli, LevelFlags& flags);
// Runs `mode` when it is one of the level maker's; -1 when it is not.
int RunLevelMode(Mode mode, const LevelFlags& flags, const std::string& contentDir);

// --build-levels: writes each level's scene and asset, then checks where each level puts its
// people and things; 0 when every level built and stands on open floor.
int RunBuildLevels(const std::string& contentDir);
// --solve N [--out FILE]: finds a walkthrough that wins level N and writes it to FILE (or
// prints it); 0 solved, 1 not solvable, 2 bad content.
int RunSolve(const std::string& contentDir, int level, const std::string& out);
// --level-report: the difficulty table of every level in content/levels/; 0 when every
// level was solved.
int RunLevelReport(const std::string& contentDir);
// --level-report --out DIR: the table and every map into DIR/levels.md and DIR/levels/.
int RunLevelDocs(const std::string& contentDir, const std::string& docsDir);
// --generate --zone Z --difficulty D --seed S --out FILE: a new level file; 0 written, 1
// every try rejected, 2 a request it refuses.
int RunGenerate(const std::string& contentDir, const LevelFlags& flags);
// --map N --out FILE.png: level N from above with the solver's way and the figures.
int RunMap(const std::string& contentDir, int level, const std::string& out);

}  // namespace app
