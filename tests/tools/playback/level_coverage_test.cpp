// Content the level loader cannot play is refused before anything plays, with the file and
// the JSON path named, both by an attempt and by the level check: a level scene without
// what a level needs, and a build list or level system that leaves a level scene out.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "tools/playback/walkthrough_attempt.hpp"
#include "tools/playback/walkthrough_level_check.hpp"

namespace playback {
namespace {

using nlohmann::json;
const std::string kFixtures = SNEAKLING_FIXTURES_DIR;

// One kind of damage and the refusal it must cause. `message` is a substring, and the same text
// has to turn up both in the attempt's message and in one of the level check's problems.
struct Case {
  const char* name;
  const char* file;  // under the content folder
  std::function<void(json&)> edit;
  const char* message;
};

// Walks from the last index down, because erasing an element shifts the later ones forward; going
// upward would skip the element after each erased one.
void EraseObjects(json& scene, const std::function<bool(const json&)>& which) {
  json& objects = scene["objects"];
  for (std::size_t i = objects.size(); i-- > 0;)
    if (which(objects[i])) objects.erase(i);
}

const Case kCases[] = {
    {"a level scene without objects", "scenes/Level1.json", [](json& j) { j["objects"] = json::array(); },
     "Level1.json: at /objects: no objects"},
    {"a level scene without the baby", "scenes/Level1.json",
     [](json& j) { EraseObjects(j, [](const json& o) { return o.value("prefab", "") == "prefabs/Baby"; }); },
     "Level1.json: at /objects: no Player"},
    {"a level scene without a finish", "scenes/Level1.json",
     [](json& j) {
       // The object stays in the scene and loses only its components, so the refusal must come
       // from the missing component and not from a missing name.
       for (json& o : j["objects"])
         if (o.value("name", "") == "Finish") o["components"] = json::array();
     },
     "Level1.json: at /objects: no Finish"},
    {"a build list without Level2", "build.json", [](json& j) { j["scenes"] = json{"Game", "Level1"}; },
     "Level2.json: not in the build list"},
    {"an empty chapter", "assets/GameLevelSystem.json", [](json& j) { j["levels"][1]["levels"] = json::array(); },
     "GameLevelSystem.json: at /levels/1/levels: levels holds 0 entries"},
    {"a level system short of a level", "assets/GameLevelSystem.json", [](json& j) { j["levels"].erase(1); },
     "GameLevelSystem.json: at /levels: the chapters hold 1 levels"},
};

TEST(LevelCoverage, ContentTheLoaderCannotPlayIsRefusedByAnAttemptAndByTheCheck) {
  // The process id in the folder name keeps test processes that run at the same time out of each
  // other's copy.
  const auto work = std::filesystem::temp_directory_path() / fmt::format("sneakling-coverage-{}", ::getpid());
  const Walkthrough walkthrough = LoadWalkthrough(kFixtures + "/playback_Level1.json");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh copy, so the damage of one case cannot cause the message of
    // the next.
    std::filesystem::remove_all(work);
    std::filesystem::copy(kFixtures + "/playback_content", work, std::filesystem::copy_options::recursive);
    json doc;
    std::ifstream(work / c.file) >> doc;
    c.edit(doc);
    // The stream is a temporary that closes at the end of this statement, so the edited file is
    // complete on disk before the attempt opens it.
    std::ofstream(work / c.file) << doc.dump(1);

    AttemptOptions options;
    options.contentDir = work;
    options.level = 1;
    options.keepLog = true;
    const AttemptResult r = PlayWalkthrough(options, walkthrough);
    EXPECT_EQ(r.outcome, AttemptResult::Outcome::ContentError) << DescribeResult(r);
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    EXPECT_LT(r.frames, 60) << "refused at the start, not after playing";

    // The check may list several problems for one damage, as a broken build list or level system
    // can touch more than one level; one match is enough.
    const std::vector<std::string> problems = CheckLevels(work);
    bool named = false;
    for (const std::string& p : problems) named = named || p.find(c.message) != std::string::npos;
    EXPECT_TRUE(named) << "the level check says so too; it said " << ::testing::PrintToString(problems);
  }
  std::filesystem::remove_all(work);
}

}  // namespace
}  // namespace playback
