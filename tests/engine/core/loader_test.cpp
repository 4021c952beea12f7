/*
 * Loads scene content into a fresh TestEngine and checks either the objects that come out or the
 * error message that stops the load. Shared fixture files supply the good scene, the prefab and
 * the assets, while the table-driven cases write a small scene of their own to a temporary
 * directory. After a good load the tests find an object by name, take its Probe and follow its
 * references to the others. After a bad one they also check that nothing of the scene remains and
 * that frames still run.
 */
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

// Searches the engine that is current at the time of the call, so each caller keeps its TestEngine
// alive. Some callers use the result unchecked and rely on the scene holding that name.
GameObject* Named(const std::string& name) { return Engine::Get().FindGameObject(name); }

// Starts at Hero and reaches both lamps through the references of its Probe, so a wrongly resolved
// reference shows up as a wrong name, label or count further on.
TEST(Loader, GoodSceneSetsEveryKindOfField) {
  TestEngine t;
  Scene* scene = t->scenes().LoadSceneFile(std::string(SNEAKLING_FIXTURES_DIR) + "/scenes/core_good.json");
  // Fatal, like the other ASSERT lines here, because the lines after it dereference what was
  // found.
  ASSERT_NE(scene, nullptr);
  GameObject* hero = Named("Hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->tag(), "Player");
  EXPECT_EQ(hero->layer(), 6);
  EXPECT_NEAR(hero->transform().position().z, 3.0f, 1e-5f);
  EXPECT_NEAR(hero->transform().forward().x, 1.0f, 1e-5f);
  // The local position is unaffected by the hero's own place and turn, so it reads exactly as (0,
  // 1, 0) although the hero stands at z = 3 and faces +x.
  EXPECT_EQ(hero->transform().Find("Hand")->localPosition(), Vector3(0, 1, 0));

  Probe* p = hero->GetComponent<Probe>();
  EXPECT_EQ(p->count, 4);
  EXPECT_FLOAT_EQ(p->speed, 1.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->offset, Vector3(1, 0, -1));
  // Compares a turned vector and not the four components, since a quaternion and its negation are
  // the same rotation. A z of -1 means the half turn arrived.
  EXPECT_NEAR((p->turn * math::kForward).z, -1.0f, 1e-5f);
  // An eight-bit channel scaled to 0..1: 128 / 255 is about 0.502, not exactly one half, and the
  // tolerance is tight enough to tell them apart.
  EXPECT_NEAR(p->tint.g, 128.0f / 255.0f, 1e-5f);
  // Alert has the value 2 but is second in the list, so storing the position of the name instead
  // of its value would fail here.
  EXPECT_EQ(p->mood, fixtures::Mood::Alert);
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(p->route.size(), 2u);
  EXPECT_FLOAT_EQ(p->route[0].wait, 0.5f);
  EXPECT_EQ(p->route[1].point, Vector3(2, 0, 0));
  ASSERT_NE(p->settings, nullptr);
  EXPECT_EQ(p->settings->level, 3);
  // The asset's OnEnable has run once by the time the scene is ready. The default is 0, so this
  // also catches a load that skips the call.
  EXPECT_EQ(p->settings->enabledCount, 1);

  // Prefab instances: inner ids are scoped, references inside resolve to the same copy.
  GameObject* lampA = p->buddy.get();
  // The buddy reference leads to the root of the first lamp, from which the checks below go down
  // to its bulb and back.
  ASSERT_NE(lampA, nullptr);
  EXPECT_EQ(lampA->name(), "Lamp");
  EXPECT_EQ(lampA->transform().position(), Vector3(5, 0, 0));
  EXPECT_EQ(p->otherProbe->label, "bulb");
  // A round trip inside one instance: hero to bulb probe, and from there back to the root probe.
  // The scene holds two copies with the same inner ids, so resolving in the wrong scope would end
  // at the other lamp.
  EXPECT_EQ(p->otherProbe->otherProbe.get(), lampA->GetComponent<Probe>());
  EXPECT_EQ(lampA->GetComponent<Probe>()->buddy.get(), &p->otherProbe->gameObject());
  GameObject* lampB = &p->anchor->gameObject();
  EXPECT_EQ(lampB->name(), "Lamp B");
  EXPECT_FALSE(lampB->activeSelf());
  // The second lamp carries 9 and "dim" while the first keeps 7 and "bulb". Together they show
  // that an override changes its own instance and leaks neither into the prefab's other copy nor
  // past the named child.
  EXPECT_EQ(lampB->GetComponent<Probe>()->count, 9);
  EXPECT_EQ(lampB->transform().Find("Bulb")->gameObject().GetComponent<Probe>()->label, "dim");
  EXPECT_EQ(lampA->GetComponent<Probe>()->count, 7);

  // Hooks call methods by name, with constant or passed arguments.
  Probe* helper = Named("Helper")->GetComponent<Probe>();
  EXPECT_EQ(helper->mood, fixtures::Mood::Angry);
  // One Invoke has three effects on the helper: pokes goes from 0 to 1, a constant argument takes
  // lastArg from 0 to 5, and its object is switched off.
  p->onPoke.Invoke();
  EXPECT_EQ(helper->pokes, 1);
  EXPECT_EQ(helper->lastArg, 5);
  EXPECT_FALSE(helper->gameObject().activeSelf());
  // The 3 passed here is added to the 5 left by onPoke, which gives 8, so the order of the two
  // calls matters. The helper is inactive by now, and the hook still reaches it.
  p->onCount.Invoke(3);
  EXPECT_EQ(helper->lastArg, 8);
}

// The scene is loaded first because the last part copies its Helper. The prefab copies do not
// depend on it.
TEST(Loader, RuntimeCopiesOfPrefabsAndLoadedObjects) {
  TestEngine t;
  t->scenes().LoadSceneFile(std::string(SNEAKLING_FIXTURES_DIR) + "/scenes/core_good.json");
  auto* prefab = t->assets().Load<Prefab>("prefabs/core_lamp");
  GameObject* a = Instantiate(*prefab);
  GameObject* b = Instantiate(*prefab);
  Probe* pa = a->GetComponent<Probe>();
  Probe* pb = b->GetComponent<Probe>();
  // The buddy inside each copy must be that copy's own child. If references were copied as they
  // stand, both would point to the same object and at least one of these two checks would fail.
  EXPECT_EQ(pa->buddy->transform().parent(), &a->transform());
  EXPECT_EQ(pb->buddy->transform().parent(), &b->transform());
  // This copies a live object instead of a prefab. The "(Clone)" suffix keeps the names apart, so
  // Named("Helper") below still finds the original.
  GameObject* copy = Instantiate(*Named("Helper"));
  EXPECT_EQ(copy->name(), "Helper(Clone)");
  EXPECT_NE(copy->GetComponent<Probe>(), Named("Helper")->GetComponent<Probe>());
}

// One merge rule wherever an instance overrides its prefab: children and components are
// added to the prefab's, other keys replace. Each case loads core_lamp (root Lamp with one
// Probe, one child Bulb with one Probe) with one override and counts what it holds.
TEST(Loader, AnOverrideAddsChildrenAndComponentsAndReplacesTheRestAtEveryPath) {
  struct Case {
    const char* what;
    // Pasted as raw text after the "prefab" key and its comma, so it must be one or more complete
    // key and value pairs with no comma at the end.
    const char* instance;  // keys of the instance beside "prefab"
    // Looked up once the override has been applied, so a case that renames the object gives the
    // new name here, as with "Globe" and "Torch".
    const char* at;        // the object looked at: "Lamp" or "Bulb"
    int children, probes;
    const char* name;  // what the object at `at` is called after the override
  };
  // The counts are the prefab's own plus what the row adds. A Cord at the root gives Lamp 1 + 1 =
  // 2 children and leaves its probes at 1; a Probe added to Bulb gives 1 + 1 = 2 probes and leaves
  // its children at 0. Replacing instead of adding would give 1 in both places.
  const Case cases[] = {
      {"children at the root", R"("children": [{"name": "Cord"}])", "Lamp", 2, 1, "Lamp"},
      {"children at the root by path", R"("overrides": [{"path": "", "children": [{"name": "Cord"}]}])", "Lamp", 2, 1, "Lamp"},
      {"children under a path", R"("overrides": [{"path": "Bulb", "children": [{"name": "Filament"}]}])", "Bulb", 1, 1, "Bulb"},
      {"components at the root", R"("components": [{"type": "Probe"}])", "Lamp", 1, 2, "Lamp"},
      {"components under a path", R"("overrides": [{"path": "Bulb", "components": [{"type": "Probe"}]}])", "Bulb", 0, 2, "Bulb"},
      {"a name under a path", R"("overrides": [{"path": "Bulb", "name": "Globe"}])", "Globe", 0, 1, "Globe"},
      {"a name at the root", R"("name": "Torch")", "Torch", 1, 1, "Torch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine for each row, so a Lamp from an earlier row cannot be found by name in this
    // one.
    TestEngine t;
    const auto dir = MakeTempDir("merge");
    const std::string file = (dir / "merge.json").string();
    // The stream is a temporary that ends with this statement, which flushes and closes the file
    // before the loader opens it.
    std::ofstream(file) << R"({"objects": [{"prefab": "prefabs/core_lamp", )" << c.instance << "}]}";
    ASSERT_NE(t->scenes().LoadSceneFile(file), nullptr);
    GameObject* go = Named(c.at);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->transform().childCount(), c.children);
    int probes = 0;
    // Each comparison adds 1 for a Probe and 0 for another component. Counting is needed because
    // GetComponent returns a single one and could not tell one probe from two.
    for (auto& comp : go->components()) probes += dynamic_cast<Probe*>(comp.get()) != nullptr;
    EXPECT_EQ(probes, c.probes);
    EXPECT_EQ(go->name(), c.name);
    std::filesystem::remove_all(dir);
  }
}

struct BadCase {
  // Serves as the test's name, the file's stem and the scene name looked up afterwards. It must
  // therefore be unique and hold just letters, digits and underscores, as GoogleTest requires.
  const char* name;
  const char* content;
  // "/" stands for the document as a whole, when it could not be parsed. A prefab cycle is named
  // where it closes: in prefab_pair the first /children/0 is instance a, the next is b inside it,
  // and the third is a again.
  const char* path;      // JSON path the message must name
  const char* expected;  // what it must say was expected or wrong
};

// Holds no state and exists to carry the parameter. Each row becomes a test of its own, so one
// failure does not hide the rest.
class LoaderBadContent : public ::testing::TestWithParam<BadCase> {};

TEST_P(LoaderBadContent, StopsWithOneMessageNamingFilePathAndExpectation) {
  const BadCase& c = GetParam();
  TestEngine t;
  const auto dir = MakeTempDir("bad");
  const std::string file = (dir / (std::string(c.name) + ".json")).string();
  std::ofstream(file) << c.content;
  // Stays empty if the load is accepted, and then the searches below fail, so no separate check
  // for a missing exception is needed. An exception of another type is not caught here and fails
  // the test as well.
  std::string message;
  try {
    t->scenes().LoadSceneFile(file);
  } catch (const ContentError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find(file), std::string::npos) << message;
  // The colon after the path makes the match exact at its end: without it, an expected
  // "/objects/0" would also be found in a message about "/objects/0/tag".
  EXPECT_NE(message.find(std::string("at ") + c.path + ":"), std::string::npos) << message;
  EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  // Nothing of the failed load stays open, and the engine keeps running.
  EXPECT_EQ(t->scenes().GetSceneByName(c.name), nullptr);
  // Passing true includes inactive objects, so a half-built one that was never switched on is
  // caught too.
  EXPECT_EQ(FindObjectOfType<Probe>(true), nullptr);
  // Running frames after the failure would bring out anything the abandoned load had left queued
  // for its first start or update.
  t.Frames(2);
  std::filesystem::remove_all(dir);
}

// The overflow rows fail at different stages. 1e400 exceeds a double, so parsing itself fails and
// the path is "/"; -1e300 fits a double but not a float, whose limit is about 3.4e38, so the field
// is named. The layer 4294967302 is 2^32 + 6: cut to 32 bits it would pass as layer 6, so the
// range has to be checked before narrowing.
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
    // Values the JSON library accepts as text but that do not fit where they go.
    {"huge_number", R"({"objects": [{"components": [{"type": "Probe", "speed": 1e400}]}]})", "/",
     "unusable JSON value: number overflow parsing '1e400'"},
    {"float_overflow", R"({"objects": [{"components": [{"type": "Probe", "speed": -1e300}]}]})",
     "/objects/0/components/0/speed", "expected a number that fits a float, found -1e+300"},
    {"vector_overflow", R"({"objects": [{"position": [0, 1e39, 0]}]})", "/objects/0/position/1",
     "expected a number that fits a float"},
    {"int_overflow", R"({"objects": [{"components": [{"type": "Probe", "count": 99999999999}]}]})",
     "/objects/0/components/0/count", "expected an integer from -2147483648 to 2147483647, found the number 99999999999"},
    {"int_as_huge_float", R"({"objects": [{"components": [{"type": "Probe", "numbers": [1, 1e20]}]}]})",
     "/objects/0/components/0/numbers/1", "expected an integer from -2147483648 to 2147483647"},
    {"layer_overflow", R"({"objects": [{"layer": 4294967302}]})", "/objects/0/layer", "expected an integer from"},
    {"enum_unnamed_number", R"({"objects": [{"components": [{"type": "Probe", "mood": 3}]}]})",
     "/objects/0/components/0/mood", "expected one of Calm, Alert, Angry, found the number 3"},
    // Names, children and prefab parts of the wrong kind.
    {"name_kind", R"({"objects": [{"name": 5}]})", "/objects/0/name", "expected a string, found the number 5"},
    {"children_kind", R"({"objects": [{"children": {"a": 1}}]})", "/objects/0/children",
     "expected an array of scene objects, found an object"},
    {"child_kind", R"({"objects": [{"children": [[]]}]})", "/objects/0/children/0", "expected a scene object"},
    {"components_kind", R"({"objects": [{"components": "Probe"}]})", "/objects/0/components",
     "expected an array of components"},
    {"prefab_kind", R"({"objects": [{"prefab": ["prefabs/core_lamp"]}]})", "/objects/0/prefab",
     "expected the id of a prefab"},
    {"instance_children_kind", R"({"objects": [{"prefab": "prefabs/core_lamp", "children": 3}]})",
     "/objects/0/children", "expected an array to add to the prefab's children"},
    {"override_path_kind", R"({"objects": [{"prefab": "prefabs/core_lamp", "overrides": [{"path": 3, "name": "x"}]}]})",
     "/objects/0/overrides/0/path", "expected a child path"},
    {"override_fields_kind", R"({"objects": [{"prefab": "prefabs/core_lamp", "overrides": [{"path": "Bulb", "component": "Probe", "fields": [1]}]}]})",
     "/objects/0/overrides/0/fields", "expected an object of fields, found an array of 1"},
    {"hook_asset_kind", R"({"objects": [{"components": [{"type": "Probe", "onPoke": [{"asset": 5, "method": "Poke"}]}]}]})",
     "/objects/0/components/0/onPoke/0", "expected the id of an asset, found the number 5"},
    // Nesting and cycles: refused before the walk that would exhaust the stack or memory.
    {"deep_arrays", R"({"objects": [{"components": [{"type": "Probe", "numbers": )" "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
     "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}]}]})",
     "/", "arrays and objects nest deeper than 128 levels (line 1, column "},
    {"prefab_self", R"({"objects": [{"prefab": "prefabs/bad_cycle_self"}]})", "/objects/0/children/0/prefab",
     "prefab cycle: prefabs/bad_cycle_self.json -> prefabs/bad_cycle_self.json"},
    {"prefab_pair", R"({"objects": [{"name": "x", "children": [{"prefab": "prefabs/bad_cycle_a"}]}]})",
     "/objects/0/children/0/children/0/children/0/prefab",
     "prefab cycle: prefabs/bad_cycle_a.json -> prefabs/bad_cycle_b.json -> prefabs/bad_cycle_a.json"},
    // What the reflection entry declares: required references and number ranges.
    {"required_missing", R"({"objects": [{"id": "t", "components": [{"type": "Warden", "target": "t"}]}]})",
     "/objects/0/components/0", "Warden needs its field \"settings\" set; it is missing"},
    {"required_null", R"({"objects": [{"components": [{"type": "Warden", "settings": "assets/core/settings", "target": null}]}]})",
     "/objects/0/components/0", "Warden needs its field \"target\" set; it is null"},
    {"range_high", R"({"objects": [{"id": "t", "components": [{"type": "Warden", "settings": "assets/core/settings", "target": "t", "volume": 1.5}]}]})",
     "/objects/0/components/0/volume", "1.5 is out of range; expected volume from 0 to 1"},
    {"range_low", R"({"objects": [{"id": "t", "components": [{"type": "Warden", "settings": "assets/core/settings", "target": "t", "lives": 0}]}]})",
     "/objects/0/components/0/lives", "0 is out of range; expected lives from 1 to 9"},
    {"range_count", R"({"objects": [{"id": "t", "components": [{"type": "Warden", "settings": "assets/core/settings", "target": "t", "keys": [1, 2, 3]}]}]})",
     "/objects/0/components/0/keys", "keys holds 3 entries; expected from 0 to 2"},
};

// The last argument names each test after its row instead of its index. The outer param is
// GoogleTest's info record and the inner one is the BadCase it holds.
INSTANTIATE_TEST_SUITE_P(Cases, LoaderBadContent, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& param) { return std::string(param.param.name); });

// The same pointer from both loads, with OnEnable run once, shows that the second came from the
// cache and was not read and enabled again.
TEST(Loader, AssetsLoadOncePerRun) {
  TestEngine t;
  auto* a = t->assets().Load<fixtures::Settings>("assets/core/settings");
  auto* b = t->assets().Load<fixtures::Settings>("assets/core/settings");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->enabledCount, 1);
  // Assets outlive scenes.
  t->scenes().LoadSceneFile(std::string(SNEAKLING_FIXTURES_DIR) + "/scenes/core_good.json");
  // Loading the same scene again removes the first copy and the components that referred to the
  // asset, yet the next Load must still return the same object.
  t->scenes().LoadSceneFile(std::string(SNEAKLING_FIXTURES_DIR) + "/scenes/core_good.json");
  EXPECT_EQ(t->assets().Load<fixtures::Settings>("assets/core/settings"), a);
  // Hero and Helper have one Probe each and the active lamp has two, which makes 4. The second
  // lamp is inactive and not counted. Had the first copy stayed open, the result would be 8.
  EXPECT_EQ(FindObjectsOfType<Probe>().size(), 4u);  // single mode replaced the first copy
}

}  // namespace
}  // namespace engine
