#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

std::vector<std::string>* g_journal = nullptr;

// Writes every hook it receives into the journal as "<name>.<Hook>".
class Recorder : public Component {
 public:
  std::string label;
  void Note(const char* hook) {
    if (g_journal) g_journal->push_back(label + "." + hook);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { g_journal = &journal; }
  void TearDown() override { g_journal = nullptr; }
  Recorder* Add(GameObject* go, const std::string& label) {
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
  std::vector<std::string> Take() {
    auto out = journal;
    journal.clear();
    return out;
  }
  TestEngine engine;
  std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(Lifecycle, AddStartUpdateDisableDestroy) {
  GameObject* go = GameObject::Create("a");
  Recorder* r = go->AddComponent<Recorder>();
  // The label is set after Awake/OnEnable ran, so they are recorded with an empty label.
  r->label = "a";
  EXPECT_EQ(Take(), (Journal{".Awake", ".OnEnable"}));
  engine.Frames(1);
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
  r->set_enabled(false);
  engine.Frames(1);
  EXPECT_EQ(Take(), (Journal{"a.OnDisable"}));
  r->set_enabled(true);
  Destroy(go);
  EXPECT_EQ(Take(), (Journal{"a.OnEnable"}));  // destruction waits for the end of the frame
  engine.Frames(1);
  EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectsAreCreatedOnFirstActivation) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c");
  child->transform().SetParent(&parent->transform());
  parent->SetActive(false);
  Recorder* r = child->AddComponent<Recorder>();
  r->label = "c";
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child->activeInHierarchy());
  engine.Frames(1);
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Journal{"c.OnDisable"}));
  // A component disabled while inactive stays quiet on reactivation.
  r->set_enabled(false);
  parent->SetActive(true);
  EXPECT_TRUE(Take().empty());
  engine.Frames(1);
  EXPECT_TRUE(Take().empty());  // never enabled, so never started
}

TEST_F(Lifecycle, HandlesReadEmptyOnceDestroyed) {
  GameObject* go = GameObject::Create("x");
  Handle<GameObject> h(go);
  Handle<Transform> t(&go->transform());
  Destroy(go);
  EXPECT_TRUE(h);  // still there until the end of the frame
  engine.Frames(1);
  EXPECT_FALSE(h);
  EXPECT_FALSE(t);
}

TEST_F(Lifecycle, DestroyWithDelayUsesScaledTime) {
  GameObject* go = GameObject::Create("x");
  Handle<GameObject> h(go);
  Destroy(go, 0.5f);
  engine->time().SetTimeScale(0.0f);
  engine.Frames(60);
  EXPECT_TRUE(h);
  engine->time().SetTimeScale(1.0f);
  engine.Frames(29);
  EXPECT_TRUE(h);
  engine.Frames(2);
  EXPECT_FALSE(h);
}

TEST_F(Lifecycle, DestroyingComponentOnlyLeavesObject) {
  GameObject* go = GameObject::Create("x");
  Recorder* r = Add(go, "r");
  engine.Frames(1);
  Take();
  Destroy(r);
  engine.Frames(1);
  EXPECT_EQ(Take(), (Journal{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(go->GetComponent<Transform>(), nullptr);
}

TEST_F(Lifecycle, FindersSeeActiveObjectsOnly) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* child = GameObject::Create("child");
  child->transform().SetParent(&b->transform());
  Add(child, "deep");
  a->SetActive(false);
  Add(a, "hidden");
  EXPECT_EQ(FindObjectOfType<Recorder>()->label, "deep");
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(b->GetComponentInChildren<Recorder>()->label, "deep");
  EXPECT_EQ(child->GetComponentInParent<Transform>(), &child->transform());
  child->SetActive(false);
  EXPECT_EQ(b->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(b->GetComponentInChildren<Recorder>(true), nullptr);
}

// Makes an object with a recorder during its update and destroys it in the same frame:
// the new component waits for a start pass that comes after its object is gone.
class MakeAndDestroy : public Component {
 public:
  int remaining = 1;
  void Update() override {
    if (remaining-- <= 0) return;
    GameObject* made = GameObject::Create("brief");
    made->AddComponent<Recorder>()->label = "brief";
    Destroy(made);
  }
};

TEST_F(Lifecycle, ComponentsGoneBeforeTheirFirstFrameNeverStart) {
  GameObject::Create("maker")->AddComponent<MakeAndDestroy>()->remaining = 2;
  engine.Frames(1);
  EXPECT_EQ(Take(), (Journal{".Awake", ".OnEnable", "brief.OnDisable", "brief.OnDestroy"}));
  // Each following start pass meets the queued entry of a freed component.
  engine.Frames(2);
  EXPECT_EQ(Take(), (Journal{".Awake", ".OnEnable", "brief.OnDisable", "brief.OnDestroy"}));
  // The same for a whole scene unloaded before its first frame ran.
  Scene* scene = engine->scenes().LoadSceneFile(SNEAKLING_FIXTURES_DIR "/scenes/core_spin.json", LoadSceneMode::Additive);
  ASSERT_NE(scene, nullptr);
  Add(scene->GetRootGameObjects().front(), "unloaded");
  Take();
  engine->scenes().UnloadSceneAsync(scene);
  engine.Frames(2);
  EXPECT_EQ(Take(), (Journal{"unloaded.OnDisable", "unloaded.OnDestroy"}));
}

}  // namespace
}  // namespace engine
