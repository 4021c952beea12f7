// The whole loop on the shipped content, headless: start "Game", touch, win, continue,
// then a fresh engine on the same data folder finds the position again.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/touch.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_system.hpp"
#include "game/meta/currency.hpp"
#include "game/meta/in_game_panel.hpp"
#include "tests/support/test_engine.hpp"

namespace NookGame {
namespace {

// One run of the game: it owns an engine on the shipped content and the given data folder, loads
// "Game" and runs ten frames so that the level scene can open as well. Destroying it ends that
// run, and a second Session on the same folder then acts as a restart.
class Session {
 public:
  explicit Session(const std::filesystem::path& data) {
    engine::EngineOptions options;
    options.contentDir = SNEAKLING_CONTENT_DIR;
    options.dataDir = data;
    engine_ = std::make_unique<engine::Engine>(options);
    engine_->scenes().LoadScene("Game", engine::LoadSceneMode::Single);
    Frames(10);
  }
  void Frames(int n) { engine_->Run(n, 1.0f / 60.0f); }
  engine::Engine& operator*() { return *engine_; }

  // Searches the open scenes in order and returns the first object with that name, or null.
  // Inactive objects are found too, which lets the test look at hidden panels.
  engine::GameObject* Find(const std::string& name) {
    for (auto& scene : engine_->scenes().scenes())
      for (engine::GameObject* root : scene->GetRootGameObjects())
        if (engine::GameObject* go = FindUnder(*root, name)) return go;
    return nullptr;
  }
  // A finger pressed and lifted at the centre of where the object is drawn.
  void Tap(const std::string& name) {
    engine::GameObject* go = Find(name);
    ASSERT_NE(go, nullptr) << name;
    engine::UiRect rect;
    // An ASSERT here leaves Tap alone, not the calling test, which carries on after the recorded
    // failure.
    ASSERT_TRUE(engine_->GetService<engine::UiSystem>().RectOf(*go, rect)) << name << " is not laid out";
    TapAt(rect.center());
  }
  void TapAt(engine::Vector2 p) {
    auto& touch = engine::Touch::Get();
    touch.InjectDown(0, p);
    // Frames run between down and up so that the press is processed before the lift arrives.
    Frames(2);
    touch.InjectUp(0, p);
    Frames(2);
  }
  std::string LevelText() {
    auto* panel = GameAssets::Scripts::UI::InGamePanel::Instance();
    // A readable placeholder makes a missing panel show up as a failed text comparison instead of
    // a null access.
    return panel && panel->levelText ? panel->levelText->text : "(no in-game panel)";
  }
  bool Open(const std::string& scene) { return engine_->scenes().GetSceneByName(scene) != nullptr; }

 private:
  // Depth first, with the parent tested before its children, so an outer object wins over a nested
  // one of the same name.
  static engine::GameObject* FindUnder(engine::GameObject& go, const std::string& name) {
    if (go.name() == name) return &go;
    for (engine::Transform* c : go.transform().children())
      if (engine::GameObject* found = FindUnder(c->gameObject(), name)) return found;
    return nullptr;
  }
  std::unique_ptr<engine::Engine> engine_;
};

// The log holds one JSON object per line. A file that does not exist yet gives an empty list,
// which is how the test sees that nothing has been reported before the first touch. Blank lines
// are skipped because parsing one would throw.
std::vector<nlohmann::json> Analytics(const std::filesystem::path& data) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(data / "analytics.jsonl");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Shortens each record to its call and level, such as "OnGameStarted Level0". The level number
// here starts at 0, while the panel shows "Level 1" for the same level.
std::vector<std::string> Calls(const std::filesystem::path& data) {
  std::vector<std::string> calls;
  for (const auto& j : Analytics(data)) calls.push_back(j["call"].get<std::string>() + " " + j["levelNumber"].get<std::string>());
  return calls;
}

TEST(GameLoop, TouchWinContinueThenARestartFindsThePositionAgain) {
  const auto data = engine::MakeTempDir("flow_loop");
  {
    // The inner block ends the first engine before the second one opens the same data folder.
    Session s(data);
    ASSERT_TRUE(s.Open("Level1"));
    EXPECT_EQ(s.LevelText(), "Level 1");
    ASSERT_NE(s.Find("Start Screen"), nullptr);
    EXPECT_TRUE(s.Find("Start Screen")->activeSelf());
    EXPECT_TRUE(Calls(data).empty());

    // The first finger starts the attempt; the level is then won the way the thrown
    // object wins it, through the game manager.
    s.TapAt({540, 1500});
    (*s).assets().Load<GameManager>("assets/GameManager")->WinGame();
    s.Frames(2);
    EXPECT_FALSE(s.Find("Start Screen")->activeInHierarchy()) << "the start screen goes with the game-started event";
    EXPECT_EQ(Calls(data), (std::vector<std::string>{"OnGameStarted Level0", "OnGameFinished Level0"}));
    // Record 1 is the finish, since the start was written before it.
    EXPECT_TRUE(Analytics(data)[1]["levelComplete"].get<bool>());
    engine::GameObject* success = s.Find("Success Panel");
    ASSERT_NE(success, nullptr);
    EXPECT_TRUE(success->activeSelf());
    EXPECT_FALSE(s.Find("Continue")->activeInHierarchy()) << "not before the bar has filled";
    // 180 frames at 1/60 s are three seconds of game time, enough for the bar to fill and the
    // button to appear.
    s.Frames(180);
    ASSERT_TRUE(s.Find("Continue")->activeInHierarchy());
    EXPECT_EQ(s.Find("Percentage")->GetComponent<engine::TextMesh>()->text, "%20");
    EXPECT_EQ((*s).assets().Load<GameAssets::Scripts::Currency>("assets/Currency")->CurrentCurrency(), 25);

    // Continue closes Level1, opens Level2 and brings the start screen back. The tap itself does
    // not start an attempt, so the log gains its third record with the next touch.
    s.Tap("Continue");
    s.Frames(10);
    EXPECT_TRUE(s.Open("Level2"));
    EXPECT_FALSE(s.Open("Level1"));
    EXPECT_EQ(s.LevelText(), "Level 2");
    EXPECT_TRUE(s.Find("Start Screen")->activeSelf()) << "a fresh persistent scene";

    s.TapAt({540, 1500});  // empty screen: only the start
    EXPECT_EQ(Calls(data), (std::vector<std::string>{"OnGameStarted Level0", "OnGameFinished Level0", "OnGameStarted Level1"}));
  }
  {
    // Nothing is set up by hand here: the position and the 25 currency must come from what the
    // first run stored. Level index 1 and display index 1 appear as "Level 2" on the panel.
    Session again(data);
    auto* levels = (*again).assets().Load<GameLevelSystem>("assets/GameLevelSystem");
    EXPECT_EQ(levels->CurrentChapterIndex(), 0);
    EXPECT_EQ(levels->CurrentLevelIndexInChapter(), 1);
    EXPECT_EQ(levels->VirtualLevelIndexForUI(), 1);
    EXPECT_TRUE(again.Open("Level2"));
    EXPECT_EQ(again.LevelText(), "Level 2");
    EXPECT_EQ((*again).assets().Load<GameAssets::Scripts::Currency>("assets/Currency")->CurrentCurrency(), 25);
  }
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace NookGame
