#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/scene.hpp"
#include "tests/engine/core/loader_fixtures.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

using fixtures::Probe;

GameObject* Named(const std::string& name) { return Engine::Get().FindGameObject(name); }

TEST(Loader, GoodSceneSetsEveryKindOfField) {
  TestEngine t;
  Scene* scene = t->scenes().LoadSceneFile(std::string(SNEAKLING_FIXTURES_DIR) + "/scenes/core_good.json");
  ASSERT_NE(scene, nullptr);
  GameObject* hero = Named("Hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->tag(), "Player");
  EXPECT_EQ(hero->layer(), 6);
  EXPECT_NEAR(hero->transform().position().z, 3.0f, 1e-5f);
  EXPECT_NEAR(hero->transform().forward().x, 1.0f, 1e-5f);
  EXPECT_EQ(hero->transform().Find("Hand")->localPosition(), Vector3(0, 1, 0));

  Probe* p = hero->GetComponent<Probe>();
  EXPECT_EQ(p->count, 4);
  EXPECT_FLOAT_EQ(p->speed, 1.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->offset, Vector3(1, 0, -1));
  EXPECT_NEAR((p->turn * math::kForward).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p->tint.g, 128.0f / 255.0f, 1e-5f);
  EXPECT_EQ(p->mood, fixtures::Mood::Alert);
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(p->route.size(), 2u);
  EXPECT_FLOAT_EQ(p->route[0].wait, 0.5f);
  EXPECT_EQ(p->route[1].point, Vector3(2, 0, 0));
  ASSERT_NE(p->settings, nullptr);
  EXPECT_EQ(p->settings->level, 3);
  EXPECT_EQ(p->settings->enabledCount, 1);

  // Prefab instances: inner ids are scoped, references inside resolve to the same copy.
  GameObject* lampA = p->buddy.get();
  ASSERT_NE(lampA, nullptr);
  EXPECT_EQ(lampA->name(), "Lamp");
  EXPECT_EQ(lampA->transform().position(), Vector3(5, 0, 0));
  EXPECT_EQ(p->otherProbe->label, "bulb");
  EXPECT_EQ(p->otherProbe->otherProbe.get(), lampA->GetComponent<Probe>());
  EXPECT_EQ(lampA->GetComponent<Probe>()->buddy.get(), &p->otherProbe->gameObject());
  GameObject* lampB = &p->anchor->gameObject();
  EXPECT_EQ(lampB->name(), "Lamp B");
  EXPECT_FALSE(lampB->activeSelf());
  EXPECT_EQ(lampB->GetComponent<Probe>()->count, 9);
  EXPECT_EQ(lampB->transform().Find("Bulb")->gameObject().GetComponent<Probe>()->label, "dim");
  EXPECT_EQ(lampA->GetComponent<Probe>()->count, 7);

  // Hooks call methods by name, with constant or passed arguments.
  Probe* helper = Named("Helper")->GetComponent<Probe>();
  EXPECT_EQ(helper->mood, fixtures::Mood::Angry);
  p->onPoke.Invoke();
  EXPECT_EQ(helper->pokes, 1);
  EXPECT_EQ(helper->lastArg, 5);
  EXPECT_FALSE(helper->gameObject().activeSelf());
  p->onCount.Invoke(3);
  EXPECT_EQ(helper->lastArg, 8);
}

TEST(Loader, RuntimeCopiesOfPrefabsAndLoadedObjects) {
  TestEngine t;
  t->scenes().LoadSceneFile(std::string(SNEAKLING_FIXTURES_DIR) + "/scenes/core_good.json");
  auto* prefab = t->assets().Load<Prefab>("prefabs/core_lamp");
  GameObject* a = Instantiate(*prefab);
  GameObject* b = Instantiate(*prefab);
  Probe* pa = a->GetComponent<Probe>();
  Probe* pb = b->GetComponent<Probe>();
  EXPECT_EQ(pa->buddy->transform().parent(), &a->transform());
  EXPECT_EQ(pb->buddy->transform().parent(), &b->transform());
  GameObject* copy = Instantiate(*Named("Helper"));
  EXPECT_EQ(copy->name(), "Helper(Clone)");
  EXPECT_NE(copy->GetComponent<Probe>(), Named("Helper")->GetComponent<Probe>());
}

struct BadCase {
  const char* name;
  const char* content;
  const char* path;      // JSON path the message must name
  const char* expected;  // what it must say was expected or wrong
};

class LoaderBadContent : public ::testing::TestWithParam<BadCase> {};

TEST_P(LoaderBadContent, StopsWithOneMessageNamingFilePathAndExpectation) {
  const BadCase& c = GetParam();
  TestEngine t;
  const auto dir = MakeTempDir("bad");
  const std::string file = (dir / (std::string(c.name) + ".json")).string();
  std::ofstream(file) << c.content;
  std::string message;
  try {
    t->scenes().LoadSceneFile(file);
  } catch (const ContentError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find(file), std::string::npos) << message;
  EXPECT_NE(message.find(std::string("at ") + c.path + ":"), std::string::npos) << message;
  EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  // Nothing of the failed load stays open, and the engine keeps running.
  EXPECT_EQ(t->scenes().GetSceneByName(c.name), nullptr);
  EXPECT_EQ(FindObjectOfType<Probe>(true), nullptr);
  t.Frames(2);
  std::filesystem::remove_all(dir);
}

const BadCase kBadCases[] = {
    {"malformed", R"({"objects": [ {"name": "a" ] })", "/", "malformed JSON"},
    {"unknown_type", R"({"objects": [{"components": [{"type": "Nope"}]}]})", "/objects/0/components/0/type",
     "unknown component type \"Nope\""},
    {"unknown_field", R"({"objects": [{"components": [{"type": "Probe", "bogus": 1}]}]})",
     "/objects/0/components/0/bogus", "unknown field \"bogus\" of Probe"},
    {"wrong_kind", R"({"objects": [{"components": [{"type": "Probe", "count": "x"}]}]})",
     "/objects/0/components/0/count", "expected an integer, found the string \"x\""},
    {"wrong_vector", R"({"objects": [{"position": [1, 2]}]})", "/objects/0/position", "expected an array of 3 numbers"},
    {"dangling", R"({"objects": [{"components": [{"type": "Probe", "buddy": "ghost"}]}]})",
     "/objects/0/components/0/buddy", "dangling reference: no scene object or component has the id \"ghost\""},
    {"duplicate_id", R"({"objects": [{"id": "a"}, {"id": "a"}]})", "/objects/1/id", "duplicate id \"a\""},
    {"unknown_tag", R"({"objects": [{"tag": "Wizard"}]})", "/objects/0/tag", "unknown tag \"Wizard\""},
    {"unknown_layer", R"({"objects": [{"layer": "Nowhere"}]})", "/objects/0/layer", "unknown layer \"Nowhere\""},
    {"unknown_enum", R"({"objects": [{"components": [{"type": "Probe", "mood": "Sleepy"}]}]})",
     "/objects/0/components/0/mood", "expected one of Calm, Alert, Angry"},
    {"missing_asset", R"({"objects": [{"components": [{"type": "Probe", "settings": "assets/core/none"}]}]})",
     "/objects/0/components/0/settings", "file not found"},
    {"asset_type", R"({"objects": [{"components": [{"type": "Probe", "settings": "assets/core/wrong_type"}]}]})",
     "/objects/0/components/0/settings", "is a Prefab, expected a FixtureSettings"},
    {"hook_method", R"({"objects": [{"id": "a", "components": [{"type": "Probe", "onPoke": [{"target": "a", "component": "Probe", "method": "Dance"}]}]}]})",
     "/objects/0/components/0/onPoke/0", "Probe has no hook-callable method \"Dance\""},
    {"hook_arg", R"({"objects": [{"id": "a", "components": [{"type": "Probe", "onPoke": [{"target": "a", "component": "Probe", "method": "Add"}]}]}]})",
     "/objects/0/components/0/onPoke/0", "takes an argument that this hook does not pass"},
    {"override_path", R"({"objects": [{"prefab": "prefabs/core_lamp", "overrides": [{"path": "Shade", "component": "Probe", "fields": {}}]}]})",
     "/objects/0/overrides/0", "has no child at path \"Shade\""},
    {"unknown_key", R"({"objects": [{"colour": 3}]})", "/objects/0/colour", "unknown key \"colour\" of a scene object"},
    {"component_ref_type", R"({"objects": [{"id": "bare"}, {"components": [{"type": "Probe", "otherProbe": "bare"}]}]})",
     "/objects/1/components/0/otherProbe", "scene object \"bare\" has no Probe component"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LoaderBadContent, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& param) { return std::string(param.param.name); });

TEST(Loader, AssetsLoadOncePerRun) {
  TestEngine t;
  auto* a = t->assets().Load<fixtures::Settings>("assets/core/settings");
  auto* b = t->assets().Load<fixtures::Settings>("assets/core/settings");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->enabledCount, 1);
  // Assets outlive scenes.
  t->scenes().LoadSceneFile(std::string(SNEAKLING_FIXTURES_DIR) + "/scenes/core_good.json");
  t->scenes().LoadSceneFile(std::string(SNEAKLING_FIXTURES_DIR) + "/scenes/core_good.json");
  EXPECT_EQ(t->assets().Load<fixtures::Settings>("assets/core/settings"), a);
  EXPECT_EQ(FindObjectsOfType<Probe>().size(), 4u);  // single mode replaced the first copy
}

}  // namespace
}  // namespace engine
