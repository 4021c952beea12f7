/*
 * Derives two documents from the level files, taken in the order given: the build's scene list and
 * the game's chapter list. Each starts from what is on disk, or from a small default, and only its
 * "scenes" or "levels" member is replaced, so other members survive. Nothing is written here; the
 * caller saves or compares the result.
 */
#include "tools/levels/level_lists.hpp"

#include <fmt/format.h>

#include <fstream>
#include <regex>

#include "engine/core/load_context.hpp"
#include "tools/levels/level_file.hpp"

namespace levels {

using nlohmann::json;

namespace {

// Only a file that cannot be opened yields the fallback. One that opens but holds no JSON object
// throws, so a damaged list is not replaced by the default.
json ReadOr(const std::filesystem::path& file, json fallback) {
  std::ifstream in(file);
  if (!in) return fallback;
  json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw engine::ContentError(fmt::format("{}: at /: expected a JSON object", file.string()));
  return doc;
}

}  // namespace

LevelLists BuildLists(const std::filesystem::path& contentDir, const std::vector<LevelFiles>& files) {
  LevelLists lists;
  lists.buildFile = contentDir / "build.json";
  lists.systemFile = contentDir / "assets" / "GameLevelSystem.json";

  json scenes = json::array();
  const json old = ReadOr(lists.buildFile, json{{"scenes", json::array({"Game"})}});
  // Matched against the whole name: "Level3" is dropped and added again below from its file, while
  // "Level3b" stays.
  const std::regex level("Level[0-9]+");
  if (old.contains("scenes") && old["scenes"].is_array())
    for (const json& s : old["scenes"])
      if (s.is_string() && !std::regex_match(s.get<std::string>(), level)) scenes.push_back(s);

  json chapters = json::array();
  std::string zone;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const LevelFiles& f = files[i];
    if (f.number != static_cast<int>(i) + 1)
      throw engine::ContentError(fmt::format("{}: at /: level {} follows level {}; expected Level{}.json, as the game "
                                             "counts levels by their place in the list",
                                             f.source.string(), f.number, i, i + 1));
    const std::string name = fmt::format("Level{}", f.number);
    scenes.push_back(name);
    const LevelSpec spec = LoadLevel(f.source);
    // Zones living, living, garden, living give three chapters of 2, 1 and 1 levels.
    if (chapters.empty() || spec.zone != zone) chapters.push_back({{"levels", json::array()}});
    zone = spec.zone;
    chapters.back()["levels"].push_back("assets/levels/" + name);
  }

  lists.build = old;
  lists.build["scenes"] = scenes;
  lists.system = ReadOr(lists.systemFile, json{{"type", "GameLevelSystem"}});
  lists.system["levels"] = chapters;
  return lists;
}

}  // namespace levels
