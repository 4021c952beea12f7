#include "tools/playback/walkthrough_level_check.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/load_context.hpp"
#include "game/flow/level_elements.hpp"
#include "game/flow/level_loader.hpp"
#include "tools/playback/walkthrough_scratch_dir.hpp"
#include "tools/playback/walkthrough_session.hpp"

namespace playback {

namespace {

engine::EngineOptions CheckOptions(const std::filesystem::path& contentDir, const ScratchDir& data) {
  engine::EngineOptions o;
  o.contentDir = contentDir;
  o.dataDir = data.path();
  o.headless = true;
  return o;
}

}  // namespace

std::string CheckLevel(const std::filesystem::path& contentDir, int n) {
  const std::string name = fmt::format("Level{0}", n);
  ScratchDir data("check");
  // The level's own chatter while it wakes up is not the check's business; its errors are.
  LogSwitchGuard quiet(true);
  try {
    engine::Engine eng(CheckOptions(contentDir, data));
    eng.scenes().LoadScene(NookFramework::LevelLoader::kPersistentScene, engine::LoadSceneMode::Single);
    engine::Scene* level = eng.scenes().LoadScene(name, engine::LoadSceneMode::Additive);
    if (!NookFramework::LevelExtensions::GetNextLevelElements(level, n).GetEnvironmentRoot())
      return fmt::format("{}: no root object carries an EnvironmentRoot; the level loader needs one on a root object "
                         "of every level scene",
                         (contentDir / "scenes" / (name + ".json")).string());
  } catch (const engine::ContentError& e) {
    return e.what();
  }
  return {};
}

std::vector<std::string> CheckLevels(const std::filesystem::path& contentDir) {
  std::vector<std::string> problems;
  std::vector<std::string> list;
  {
    ScratchDir data("check");
    try {
      engine::Engine eng(CheckOptions(contentDir, data));
      list = eng.scenes().buildList();
    } catch (const engine::ContentError& e) {
      return {e.what()};
    }
  }
  const std::string buildFile = (contentDir / "build.json").string();
  if (list.empty() || list.front() != NookFramework::LevelLoader::kPersistentScene)
    problems.push_back(fmt::format("{}: at /scenes/0: expected the persistent scene \"{}\" first", buildFile,
                                   NookFramework::LevelLoader::kPersistentScene));
  for (std::size_t i = 1; i < list.size(); ++i) {
    const std::string expected = fmt::format("Level{0}", i);
    if (list[i] != expected) {
      problems.push_back(fmt::format("{}: at /scenes/{}: expected \"{}\" (the loader finds level n at position n), "
                                     "found \"{}\"",
                                     buildFile, i, expected, list[i]));
      continue;
    }
    std::string problem = CheckLevel(contentDir, static_cast<int>(i));
    if (!problem.empty()) problems.push_back(std::move(problem));
  }
  if (list.size() < 2) problems.push_back(fmt::format("{}: at /scenes: no level scene after \"Game\"", buildFile));
  return problems;
}

}  // namespace playback
