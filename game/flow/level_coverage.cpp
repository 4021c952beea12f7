/*
 * Checks that build list, scene files and chapters agree before a level is played.
 * LevelCoverageProblems compares the three and collects messages, and RequireLevelCoverage turns
 * them into one exception. CheckLevelScene looks inside a single scene and stops at the first
 * thing it lacks. LevelSceneNumber decides for both what counts as a level scene, so its naming
 * rule must match the names the loader builds.
 */
#include "game/flow/level_coverage.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/core/engine.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/reflect.hpp"
#include "engine/core/scene.hpp"
#include "game/flow/level_loader.hpp"
#include "game/flow/level_system.hpp"

namespace NookFramework {

namespace fs = std::filesystem;

namespace {
// The highest accepted number; a name with a larger one is not treated as a level scene.
constexpr int kMaxLevelNumber = 100000;

// Whether any component of the scene's objects is of the registered type `typeName`.
bool Holds(const engine::Scene& scene, const char* typeName) {
  // IsA also accepts types derived from the named one. A type name that is not registered counts
  // as absent.
  const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeName);
  if (!type) return false;
  for (const auto& go : scene.objects())
    for (const auto& c : go->components())
      if (!c->state().destroyed && c->type_info() && c->type_info()->IsA(type)) return true;
  return false;
}
}  // namespace

// Reads the name strictly: "Level12" gives 12, while "Level", "Level0", "Level07" and "Level3b"
// give 0. Refusing a leading zero keeps one spelling per number, the one the loader formats.
int LevelSceneNumber(const std::string& name) {
  constexpr std::string_view prefix = "Level";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size();
  if (*first == '0') return 0;
  int n = 0;
  const auto [end, ec] = std::from_chars(first, last, n);
  // end != last catches trailing text such as the "b" of "Level3b", and ec catches a number too
  // big for int.
  if (ec != std::errc() || end != last || n < 1 || n > kMaxLevelNumber) return 0;
  return n;
}

// Goes on after a problem, so one run reports as much as it can. The scenes and levels are
// compared by count, not by name.
std::vector<std::string> LevelCoverageProblems(engine::Engine& engine, const NookGame::LevelSystem* levels) {
  std::vector<std::string> problems;
  const fs::path content = engine.assets().contentDir();
  const std::string buildFile = (content / "build.json").string();
  const std::vector<std::string>& list = engine.scenes().buildList();
  if (list.empty() || list.front() != LevelLoader::kPersistentScene)
    problems.push_back(
        fmt::format("{}: at /scenes/0: expected the persistent scene \"{}\" first", buildFile, LevelLoader::kPersistentScene));
  // Position 0 belongs to the persistent scene, so position and level number are equal from 1 on.
  // With "Game", "Level1", "Level3", position 2 is reported as expecting "Level2".
  for (std::size_t i = 1; i < list.size(); ++i)
    if (list[i] != fmt::format("Level{0}", i))
      problems.push_back(fmt::format("{}: at /scenes/{}: expected \"Level{}\" (the loader finds level n at position n), "
                                     "found \"{}\"",
                                     buildFile, i, i, list[i]));
  if (list.size() < 2) problems.push_back(fmt::format("{}: at /scenes: no level scene after \"Game\"", buildFile));

  // A level scene file the build list leaves out is a level nobody can play.
  std::vector<std::string> unlisted;
  // With the error code, a folder that cannot be opened or read ends the loop instead of throwing
  // a filesystem error.
  std::error_code ec;
  for (fs::directory_iterator it(content / "scenes", ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() != ".json" || !LevelSceneNumber(p.stem().string())) continue;
    if (engine.scenes().BuildIndexOf(p.stem().string()) < 0) unlisted.push_back(p.string());
  }
  // Directory order is unspecified; sorting keeps the messages in the same order from run to run.
  // The order is by text, so Level10 comes before Level2.
  std::sort(unlisted.begin(), unlisted.end());
  for (const std::string& file : unlisted)
    problems.push_back(fmt::format("{}: not in the build list {}; expected every level scene listed, in order after "
                                   "\"Game\"",
                                   file, buildFile));

  if (levels) {
    const std::string levelsFile = (content / (levels->asset_id() + ".json")).string();
    std::size_t total = 0;
    for (std::size_t i = 0; i < levels->levels.size(); ++i) {
      total += levels->levels[i].levels.size();
      if (levels->levels[i].levels.empty())
        problems.push_back(
            fmt::format("{}: at /levels/{}/levels: an empty chapter; expected at least one level", levelsFile, i));
    }
    // One entry is the persistent scene. The test for an empty list keeps the unsigned subtraction
    // from wrapping round.
    const std::size_t scenes = list.empty() ? 0 : list.size() - 1;
    if (total != scenes)
      problems.push_back(fmt::format("{}: at /levels: the chapters hold {} levels and {} lists {} level scenes; "
                                     "expected one level per level scene",
                                     levelsFile, total, buildFile, scenes));
  }
  return problems;
}

void RequireLevelCoverage(engine::Engine& engine, const NookGame::LevelSystem* levels) {
  const std::vector<std::string> problems = LevelCoverageProblems(engine, levels);
  if (problems.empty()) return;
  // Joins the messages with line breaks and none at the end, so the author of the content sees the
  // whole list in one error.
  std::string message = problems.front();
  for (std::size_t i = 1; i < problems.size(); ++i) message += "\n" + problems[i];
  throw engine::ContentError(message);
}

void CheckLevelScene(const engine::Scene& scene, const std::string& path) {
  // The persistent scene and other scenes without a level number have no such needs.
  if (!LevelSceneNumber(scene.name())) return;
  const char* missing = nullptr;
  // The tests run from the most basic need to the most specific, and only the first failure is
  // named. The root is searched with the loader's own function, so check and loader cannot
  // disagree; the const_cast is there because that function takes a non-const scene.
  if (scene.objects().empty())
    missing = "no objects; a level scene needs at least the level's root, the baby and a finish";
  else if (!LevelExtensions::GetNextLevelElements(const_cast<engine::Scene*>(&scene), 0).GetEnvironmentRoot())
    missing = "no root object carries an EnvironmentRoot; the level loader needs one on a root object of every level scene";
  else if (!Holds(scene, "Player"))
    missing = "no Player; a level scene needs the baby (prefabs/Baby)";
  else if (!Holds(scene, "Finish") && !Holds(scene, "ChainReactionObject"))
    missing = "no Finish and no ChainReactionObject; a level scene needs a way to win: a finish to throw the object "
              "at (prefabs/Finish) or a chain reaction (prefabs/ChainReactionObject)";
  if (missing) throw engine::ContentError(fmt::format("{}: at /objects: {}", path, missing));
}

}  // namespace NookFramework
