#pragma once
// What the level loader needs of the content, checked before anything plays: a build list
// of "Game" then Level1 to LevelN in order that names every level scene file, a level
// system with one level per level scene and no empty chapter, and level scenes that hold a
// level (objects, an EnvironmentRoot on a root object, the baby, a finish or a chain
// reaction to win by).
#include <string>
#include <vector>

namespace engine {
class Engine;
class Scene;
}  // namespace engine
namespace NookGame {
class LevelSystem;
}

namespace NookFramework {

// The number N of a scene named "LevelN" (N from 1), or 0.
int LevelSceneNumber(const std::string& name);

// One message per problem, each naming its file and JSON path; empty when sound. Without a
// level system only the build list and the scene files are checked.
std::vector<std::string> LevelCoverageProblems(engine::Engine& engine, const NookGame::LevelSystem* levels);
// Throws ContentError with every problem, one a line.
void RequireLevelCoverage(engine::Engine& engine, const NookGame::LevelSystem* levels);

// Throws ContentError naming `path` when `scene`, a "LevelN" scene, lacks what a level
// needs; other scenes pass.
void CheckLevelScene(const engine::Scene& scene, const std::string& path);

}  // namespace NookFramework
