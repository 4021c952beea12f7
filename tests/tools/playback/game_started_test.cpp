// The start of an attempt happens once: over the level 1 walkthrough on the shipped
// content, the game-started event is raised once and each of its listeners answers once,
// however the walkthrough's first touch and first move fall around the start screen.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/scene.hpp"
#include "engine/input/touch.hpp"
#include "game/events/game_event_listener.hpp"
#include "game/flow/level_loader.hpp"
#include "tools/playback/walkthrough_player.hpp"
#include "tools/playback/walkthrough_session.hpp"
#include "tests/support/test_engine.hpp"

namespace playback {
namespace {

std::string PathOf(const engine::GameObject& go) {
  std::string path = go.name();
  for (const engine::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

TEST(GameStarted, OnceForEveryListenerOverTheLevel1Walkthrough) {
  const auto data = engine::MakeTempDir("game_started");
  engine::EngineOptions eo;
  eo.contentDir = SNEAKLING_CONTENT_DIR;
  eo.dataDir = data;
  eo.durableSaves = false;
  {
    engine::Engine eng(eo);
    eng.GetService<engine::Touch>();
    ASSERT_EQ(OpenLevelOnNextLoad(eng, 1), "");
    OutcomeWatch outcome(eng);
    WalkthroughPlayer player(eng, LoadWalkthrough(std::string(SNEAKLING_CONTENT_DIR) + "/walkthroughs/Level1.json"));
    // Every listener of the event in a scene as it opens ("Game" now, the level a frame later).
    auto* started = eng.assets().Load<Relayworks::GameEvent>("assets/events/GameStarted");
    ASSERT_NE(started, nullptr);
    std::map<std::string, int> answers;
    auto listen = [&answers, started](const engine::Scene& scene) {
      for (const auto& go : scene.objects())
        for (auto* l : go->GetComponents<Relayworks::DebuggableGameEventListener>()) {
          auto* response = dynamic_cast<engine::Hook*>(l->Response());
          if (l->GameEvent() != started || !response) continue;
          const std::string name = scene.name() + ":" + PathOf(*go);
          answers[name] = 0;
          response->AddListener([&answers, name] { ++answers[name]; });
        }
    };
    engine::rx::Disposable opened =
        eng.scenes().sceneLoaded().Subscribe([&listen](const engine::SceneLoaded& s) { listen(*s.scene); });
    int raises = 0;
    engine::rx::Disposable counting = started->AsObservable().Subscribe([&raises](const engine::rx::Unit&) { ++raises; });
    eng.scenes().LoadScene(NookFramework::LevelLoader::kPersistentScene, engine::LoadSceneMode::Single);
    ASSERT_FALSE(answers.empty()) << "the start screen listens to the game-started event";

    for (int i = 0; i < 60 * 60 && !outcome.ended(); ++i) eng.Frame(1.0f / 60);
    ASSERT_TRUE(outcome.ended() && outcome.won()) << "the walkthrough wins level 1";
    EXPECT_EQ(raises, 1);
    for (const auto& [name, n] : answers) EXPECT_EQ(n, 1) << name;
    counting.Dispose();
    opened.Dispose();
  }
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace playback
