/*
 * Checks a per-type singleton for components and its counterpart for data assets, mostly by
 * calling Instance() and then looking at object lifetimes, object names and log text. Two small
 * component types drive the tests: one counts its awake callbacks, the other opens up the static
 * quitting flag. The fixture builds a new engine for each test, so scene objects and log entries
 * start afresh, while static flags have to be put back by hand.
 */
#include "game/flow/singleton.hpp"

#include <gtest/gtest.h>

#include "engine/core/field_io.hpp"
#include "tests/support/test_engine.hpp"

namespace NookFramework {
namespace {

class Screenshotter : public Singleton<Screenshotter> {
 public:
  // Stays at 0 on a duplicate, which shows that the hook runs for the winning instance only.
  int awakeEvents = 0;

 protected:
  void OnAwakeEvent() override { ++awakeEvents; }
};

class QuittingSingleton : public Singleton<QuittingSingleton> {
 public:
  // The flag is reachable from a derived class, so a test can act out a shutdown without ending
  // the engine.
  static void SetQuitting(bool q) { applicationIsQuitting = q; }
};

class SingletonTest : public ::testing::Test {
 protected:
  engine::TestEngine engine;
};

TEST_F(SingletonTest, FirstInstanceWinsAndTheDuplicateObjectIsDestroyed) {
  auto* a = engine::GameObject::Create("A")->AddComponent<Screenshotter>();
  auto* bObject = engine::GameObject::Create("B");
  auto* b = bObject->AddComponent<Screenshotter>();
  EXPECT_EQ(Screenshotter::Instance(), a);
  // Destruction is marked at once, but the object goes away with the next frame, so both reads
  // through b have to come before Frames(1).
  EXPECT_TRUE(b->isDestroyed());
  EXPECT_EQ(a->awakeEvents, 1);
  EXPECT_EQ(b->awakeEvents, 0);
  engine.Frames(1);
  EXPECT_EQ(engine->FindGameObject("B"), nullptr);
  EXPECT_EQ(Screenshotter::Instance(), a);
}

TEST_F(SingletonTest, InstanceFindsOrCreatesWithItsMessages) {
  auto* made = Screenshotter::Instance();
  ASSERT_NE(made, nullptr);
  // The object name is built from the qualified type name, so moving Screenshotter to another
  // namespace changes this string and the log text below.
  const std::string name = "[Singleton] NookFramework::(anonymous namespace)::Screenshotter";
  EXPECT_EQ(made->gameObject().name(), name);
  EXPECT_TRUE(engine.log().Contains("[Singleton] An instance of 'NookFramework::(anonymous namespace)::Screenshotter' was created: " + name));
  // The second call must return the object made by the first one, not make another.
  EXPECT_EQ(Screenshotter::Instance(), made);
  EXPECT_FALSE(Screenshotter::IsInstanceNull());
}

TEST_F(SingletonTest, DestroyedInstanceIsFoundAgainInTheScenes) {
  auto* first = engine::GameObject::Create("First")->AddComponent<Screenshotter>();
  EXPECT_EQ(Screenshotter::Instance(), first);
  engine::Destroy(&first->gameObject());
  engine.Frames(1);
  EXPECT_TRUE(Screenshotter::IsInstanceNull());
  auto* inactive = engine::GameObject::Create("Second");
  // Deactivated before the component is added, so the component's creation does not run and it
  // cannot register itself as the instance.
  inactive->SetActive(false);
  inactive->AddComponent<Screenshotter>();
  auto* made = Screenshotter::Instance();
  EXPECT_NE(&made->gameObject(), inactive) << "only active components are found";
  EXPECT_TRUE(engine.log().Contains("was created"));
}

TEST_F(SingletonTest, QuittingReturnsNoneWithAWarning) {
  QuittingSingleton::SetQuitting(true);
  EXPECT_EQ(QuittingSingleton::Instance(), nullptr);
  EXPECT_TRUE(engine.log().Contains(
      "[Singleton] IsQuitting Instance 'NookFramework::(anonymous namespace)::QuittingSingleton' is null, returning.",
      engine::LogLevel::Warning));
  // The flag is static and outlives the fixture; left true, a later Instance() on this type would
  // return null.
  QuittingSingleton::SetQuitting(false);
}

TEST_F(SingletonTest, DontDestroyLoadDetachesAndSurvivesSceneLoads) {
  auto* parent = engine::GameObject::Create("Parent");
  auto* child = engine::GameObject::Create("Keeper");
  child->transform().SetParent(&parent->transform());
  // Held inactive so that DontDestroyLoad is already set when creation reads it.
  child->SetActive(false);
  auto* s = child->AddComponent<Screenshotter>();
  s->DontDestroyLoad = true;
  child->SetActive(true);  // creation runs now
  // A child goes down with its parent, so Keeper has to leave Parent before the scene load
  // destroys that object.
  EXPECT_EQ(child->transform().parent(), nullptr);
  engine->scenes().LoadSceneFile(SNEAKLING_FIXTURES_DIR "/scenes/events_listener.json");
  engine.Frames(1);
  EXPECT_EQ(engine->FindGameObject("Parent"), nullptr);
  EXPECT_EQ(engine->FindGameObject("Keeper"), child);
  EXPECT_EQ(Screenshotter::Instance(), s);
}

class PackedSettings : public SingletonDataAsset<PackedSettings> {};
class MissingSettings : public SingletonDataAsset<MissingSettings> {};
ENGINE_REFLECT(PackedSettings, "events_PackedSettings") { type.base<engine::Asset>(); }
ENGINE_REFLECT(MissingSettings, "events_MissingSettings") { type.base<engine::Asset>(); }

// Two matching assets give the first one plus an error in the log, while no match gives null plus
// a different error; neither case throws.
TEST_F(SingletonTest, DataAssetTakesTheFirstOfTwoAndReportsNone) {
  PackedSettings* s = PackedSettings::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->asset_id(), "resources/events_SettingsA");
  EXPECT_TRUE(engine.log().Contains(
      "You have more than 1 object of type - NookFramework::(anonymous namespace)::PackedSettings. Choosing first.",
      engine::LogLevel::Error));
  EXPECT_EQ(MissingSettings::Instance(), nullptr);
  EXPECT_TRUE(engine.log().Contains("Something is wrong. Can't find the object - "
                                    "NookFramework::(anonymous namespace)::MissingSettings. Make sure it's on the "
                                    "Resources folder.",
                                    engine::LogLevel::Error));
}

}  // namespace
}  // namespace NookFramework
