/*
 * Drives the scene manager through loads and unloads and watches the outcome through the labels of
 * the Probe objects alive in the engine. Outside a frame a plain load acts at once, while
 * asynchronous requests wait for the next frame. The tests therefore run a frame between asking
 * and checking.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "tests/engine/core/loader_fixtures.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

// Gives one entry per live Probe in the order the search returns them, which the exact comparisons
// below rely on.
std::vector<std::string> Labels() {
  std::vector<std::string> out;
  for (auto* p : FindObjectsOfType<fixtures::Probe>()) out.push_back(p->label);
  return out;
}

TEST(SceneManager, BuildListAndAdditiveAsyncLoads) {
  TestEngine t;
  auto& sm = t->scenes();
  EXPECT_EQ(sm.sceneCountInBuildSettings(), 3);
  std::vector<std::pair<std::string, LoadSceneMode>> loaded;
  sm.sceneLoaded().Subscribe([&](const SceneLoaded& e) { loaded.emplace_back(e.scene->name(), e.mode); });

  Handle<GameObject> gameRoot(nullptr);
  sm.LoadScene(0);
  // The handle is bound once scene 0 is open. It later turns false when the single-mode load
  // destroys the object, which a raw pointer could not show.
  gameRoot.reset(t->FindGameObject("GameRoot"));
  bool completed = false;
  auto op = sm.LoadSceneAsync(1, LoadSceneMode::Additive);
  op->OnCompleted([&](AsyncOperation& o) {
    completed = true;
    EXPECT_EQ(o.scene()->name(), "core_level1");
  });
  // Nothing may have happened yet: the operation is pending and the scene cannot be found by name
  // until a frame has run.
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(sm.GetSceneByName("core_level1"), nullptr);
  t.Frames(1);
  EXPECT_TRUE(completed);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"game", "level1"}));
  ASSERT_EQ(loaded.size(), 2u);
  // Index 0 is the plain load of scene 0, since the subscription was made before it.
  EXPECT_EQ(loaded[1], std::make_pair(std::string("core_level1"), LoadSceneMode::Additive));
  EXPECT_EQ(sm.GetSceneByName("core_level1")->rootCount(), 1);
  EXPECT_EQ(sm.GetSceneByName("core_level1")->buildIndex(), 1);

  auto unload = sm.UnloadSceneAsync("core_level1");
  t.Frames(1);
  EXPECT_TRUE(unload->isDone());
  EXPECT_EQ(Labels(), (std::vector<std::string>{"game"}));

  // A single-mode load destroys every object of the open scenes.
  sm.LoadSceneAsync(2, LoadSceneMode::Single);
  t.Frames(1);
  EXPECT_FALSE(gameRoot);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"level2"}));
  EXPECT_EQ(sm.sceneCount(), 1);
}

TEST(SceneManager, LoadsAskedInsideAFrameHappenAtItsEnd) {
  TestEngine t;
  auto& sm = t->scenes();
  sm.LoadScene("core_game");
  int seenDuringFrame = -1;
  auto sub = rx::Disposable();
  t->everyUpdate().Subscribe([&](const rx::Unit&) {
    // Acts on the first update only; later ones would ask for the scene again.
    if (seenDuringFrame >= 0) return;
    // Inside a frame there is no scene to return yet, hence the null result, and the label count
    // taken next is still 1.
    EXPECT_EQ(sm.LoadScene("core_level1", LoadSceneMode::Additive), nullptr);
    seenDuringFrame = static_cast<int>(Labels().size());
  });
  t.Frames(1);
  EXPECT_EQ(seenDuringFrame, 1);
  EXPECT_EQ(Labels().size(), 2u);
}

TEST(SceneManager, BadSceneFailsTheAsyncLoadAndLeavesTheRestOpen) {
  TestEngine t;
  auto& sm = t->scenes();
  sm.LoadScene("core_game");
  auto op = sm.LoadSceneAsync("no_such_scene", LoadSceneMode::Additive);
  t.Frames(1);
  // A failed load still counts as done, so code waiting on isDone does not hang and must look at
  // failed as well.
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_NE(op->error().find("scene file not found"), std::string::npos);
  EXPECT_TRUE(t.log().Contains("no_such_scene", LogLevel::Error));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"game"}));
}

}  // namespace
}  // namespace engine
