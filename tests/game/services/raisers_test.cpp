/*
 * Covers components that turn engine moments, contacts, scene loads and game events into calls on
 * listeners. The contact tests feed contacts in by hand, then advance frames or seconds, since
 * delivery is deferred. The random proxy tests share a helper that wires three counted calls to a
 * game event, so a draw shows up in static counters. Small reflected components act as targets,
 * because wired calls find their methods by name.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>

#include "engine/core/field_io.hpp"
#include "engine/physics/collider.hpp"
#include "game/services/contact_raisers.hpp"
#include "game/services/event_raisers.hpp"
#include "game/services/random_raisers.hpp"
#include "tests/support/test_engine.hpp"

namespace NookFramework {
namespace {

// The engine is declared first because members are initialised in declaration order, and the three
// objects are created in it. Only the player gets a tag, which makes the other object the one that
// tag filters must reject.
class RaisersTest : public ::testing::Test {
 protected:
  engine::TestEngine engine;
  engine::GameObject* go = engine::GameObject::Create("Raiser");
  engine::GameObject* player = engine::GameObject::Create("Baby");
  engine::GameObject* other = engine::GameObject::Create("Box");
  void SetUp() override { player->set_tag("Player"); }
};

TEST_F(RaisersTest, TriggerRaiserFiltersByTagAndSwitch) {
  auto* r = go->AddComponent<TriggerEnter>();
  r->tag = "Player";
  std::vector<engine::Component*> hits;
  r->AddListener([&](engine::Component* c) { hits.push_back(c); });
  r->RaiseIfTagMatches(&other->transform());
  engine.Frames(1);
  EXPECT_TRUE(hits.empty());
  EXPECT_FALSE(engine.log().Contains("[TriggerEventRaiser]")) << "an ignored contact logs nothing";
  // The switch is tested with a matching tag, so only the switch can be what stops this contact.
  r->DisableEvent();
  r->RaiseIfTagMatches(&player->transform());
  engine.Frames(1);
  EXPECT_TRUE(hits.empty());
  r->EnableEvent();
  r->RaiseIfTagMatches(&player->transform());
  // Raising only schedules the call: the log line is there at once, but the listener runs in the
  // next frame.
  EXPECT_TRUE(hits.empty()) << "never inside the contact callback";
  EXPECT_TRUE(engine.log().Contains("[TriggerEventRaiser]: NookFramework::TriggerEnter"));
  engine.Frames(1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], &player->transform());
}

TEST_F(RaisersTest, EachContactFiresAfterItsOwnDelayEvenOnceTheRaiserIsGone) {
  auto* r = go->AddComponent<TriggerStay>();
  r->tag = "Player";
  r->startDuration = 0.5f;
  int fired = 0;
  r->AddListener([&](engine::Component*) { ++fired; });
  r->RaiseIfTagMatches(&player->transform());
  // The contacts arrive at 0 and 0.25 seconds with a delay of 0.5, so they are due at 0.5 and
  // 0.75. The checks at 0.55 and 0.85 see one call and then two.
  engine.Seconds(0.25);
  r->RaiseIfTagMatches(&player->transform());
  // Disabling and destroying the raiser affect new contacts only; the two already accepted keep
  // their own timers and still reach the listener.
  r->DisableEvent();
  engine::Destroy(go);
  engine.Seconds(0.3);
  EXPECT_EQ(fired, 1);
  engine.Seconds(0.3);
  EXPECT_EQ(fired, 2);
}

// Content reaches the other party of a collision through a method that takes an object.
struct Catcher : engine::Component {
  engine::Handle<engine::GameObject> caught;
  void Catch(engine::GameObject* g) { caught.reset(g); }
};
// Registering the method under its name is what lets FindMethod return it for the wired call
// below.
ENGINE_REFLECT(Catcher, "events_Catcher") { type.base<engine::Component>().method("Catch", &Catcher::Catch); }

TEST_F(RaisersTest, CollisionRaiserPassesTheRecordAfterItsDelay) {
  auto* r = go->AddComponent<CollisionExit>();
  r->tag = "Player";
  r->startDuration = 0.5f;
  auto* catcher = go->AddComponent<Catcher>();
  // A wired call needs its target, the target's type and the method found on that type. The event
  // carries a collision record while Catch takes an object, so the call also tests that
  // conversion.
  engine::PersistentCall wired;
  wired.target.reset(catcher);
  wired.targetType = engine::TypeOf<Catcher>();
  wired.method = wired.targetType->FindMethod("Catch");
  r->onHappened.AddPersistentCall(wired);
  std::vector<engine::CollisionRecord> records;
  r->onHappened.AddListener([&](const engine::CollisionRecord& c) { records.push_back(c); });

  auto* babyBox = player->AddComponent<engine::BoxCollider>();
  engine::Collision hit;
  hit.collider = babyBox;
  hit.relativeVelocity = {0, -2, 1};
  // The two contacts differ in point and separation, so the later checks can tell that both were
  // kept, in order and with their own values.
  hit.contacts = {{{1, 0, 0}, {0, 1, 0}, -0.01f, nullptr, babyBox}, {{2, 0, 0}, {0, 1, 0}, 0.0f, nullptr, babyBox}};
  // Copying the hit and changing only the collider leaves the missing tag as the sole reason for
  // rejection.
  engine::Collision untagged = hit;
  untagged.collider = other->AddComponent<engine::BoxCollider>();
  r->RaiseIfTagMatches(untagged);
  r->RaiseIfTagMatches(hit);
  EXPECT_TRUE(engine.log().Contains("[CollisionEventRaiser]: NookFramework::CollisionExit"));
  engine.Seconds(0.4);
  EXPECT_TRUE(records.empty());
  // Together with the 0.4 seconds before it this makes 0.6, just past the 0.5 delay.
  engine.Seconds(0.2);
  ASSERT_EQ(records.size(), 1u) << "the untagged contact does not count";
  EXPECT_EQ(records[0].collider.get(), babyBox);
  EXPECT_EQ(records[0].relativeVelocity, engine::Vector3(0, -2, 1));
  ASSERT_EQ(records[0].contactCount(), 2);
  EXPECT_EQ(records[0].contacts[1].point, engine::Vector3(2, 0, 0));
  EXPECT_FLOAT_EQ(records[0].contacts[0].separation, -0.01f);
  EXPECT_EQ(catcher->caught.get(), player) << "the wired call gets the other collider's object";

  // The other party gone before the delay: the record reads it as empty.
  r->RaiseIfTagMatches(hit);
  engine::Destroy(player);
  engine.Seconds(0.6);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_FALSE(records[1].collider);
  // The contact data is held by value in the record and survives the player, whereas the collider
  // is a handle that turns empty with it.
  EXPECT_EQ(records[1].contactCount(), 2);
  EXPECT_FALSE(catcher->caught);
}

TEST_F(RaisersTest, MomentRaisersFireAtTheirMoments) {
  auto* hidden = engine::GameObject::Create("Hidden");
  // The object is inactive while the raisers are added, so their listeners are attached before the
  // awake and enable moments happen.
  hidden->SetActive(false);
  int awake = 0, start = 0, enable = 0, disable = 0;
  hidden->AddComponent<AwakeRaiser>()->onHappened.AddListener([&] { ++awake; });
  hidden->AddComponent<StartRaiser>()->onHappened.AddListener([&] { ++start; });
  hidden->AddComponent<OnEnableRaiser>()->onHappened.AddListener([&] { ++enable; });
  hidden->AddComponent<OnDisableRaiser>()->onHappened.AddListener([&] { ++disable; });
  hidden->SetActive(true);
  EXPECT_EQ(awake, 1);
  EXPECT_EQ(enable, 1);
  // Awake and enable run inside SetActive, but start waits for the next frame.
  EXPECT_EQ(start, 0);
  engine.Frames(1);
  EXPECT_EQ(start, 1);
  hidden->SetActive(false);
  hidden->SetActive(true);
  EXPECT_EQ(disable, 1);
  // Switching off and on repeats disable and enable, while awake happens once in the object's
  // life.
  EXPECT_EQ(enable, 2);
  EXPECT_EQ(awake, 1);
  // The listeners count into this test's locals: the object goes before they do.
  engine::Destroy(hidden);
  engine.Frames(1);
  // Destroying an active object disables it first, which is the second count.
  EXPECT_EQ(disable, 2);
}

TEST_F(RaisersTest, StartAfterWaitsItsDelay) {
  auto* r = go->AddComponent<StartAfter>();
  r->delay = 1;
  int fired = 0;
  r->hookEvent.AddListener([&] { ++fired; });
  engine.Seconds(0.9);
  EXPECT_EQ(fired, 0);
  // The total is now 1.1 seconds, past the delay of 1.
  engine.Seconds(0.2);
  EXPECT_EQ(fired, 1);
}

TEST_F(RaisersTest, GameEventRaiserWithEmptyHookDoesNothing) {
  auto* r = go->AddComponent<GameEventRaiser>();
  // Raising with no listener must be harmless, and it is not saved up: the listener added next
  // counts only the second raise.
  r->Raise();
  int fired = 0;
  r->onHappened.AddListener([&] { ++fired; });
  r->Raise();
  EXPECT_EQ(fired, 1);
}

TEST_F(RaisersTest, SceneLoadedFiresForAdditiveLoadsOnly) {
  auto* keeper = engine::GameObject::Create("Keeper");
  auto* r = keeper->AddComponent<SceneLoaded>();
  std::vector<std::string> loaded;
  r->onHappened.AddListener([&](engine::Scene* s, engine::LoadSceneMode) { loaded.push_back(s->name()); });
  engine->scenes().LoadSceneFile(SNEAKLING_FIXTURES_DIR "/scenes/events_listener.json", engine::LoadSceneMode::Additive);
  EXPECT_EQ(loaded, (std::vector<std::string>{"events_listener"}));
  // Disabling the component stops it hearing scene loads, so this additive load adds no entry.
  r->set_enabled(false);
  engine->scenes().LoadSceneFile(SNEAKLING_FIXTURES_DIR "/scenes/events_listener.json", engine::LoadSceneMode::Additive);
  EXPECT_EQ(loaded.size(), 1u);
  r->set_enabled(true);
  engine->scenes().LoadSceneFile(SNEAKLING_FIXTURES_DIR "/scenes/events_listener.json", engine::LoadSceneMode::Single);
  EXPECT_EQ(loaded.size(), 1u) << "a single load is ignored (and destroys the raiser)";
}

// A stand-in UI text with a hook-callable set_text.
struct Label : engine::Component {
  std::string text;
  void set_text(const std::string& t) { text = t; }
};
ENGINE_REFLECT(Label, "events_Label") { type.base<engine::Component>().method("set_text", &Label::set_text); }

class CountingTarget : public engine::Component {
 public:
  // The counters are static, so they outlive the target object and can still be read after it is
  // destroyed. They also carry over between tests, which is why the wiring helper clears them.
  static inline int calls[3] = {0, 0, 0};
  void A() { ++calls[0]; }
  void B() { ++calls[1]; }
  void C() { ++calls[2]; }
};
ENGINE_REFLECT(CountingTarget, "events_CountingTarget") {
  type.base<engine::Component>().method("A", &CountingTarget::A).method("B", &CountingTarget::B).method("C", &CountingTarget::C);
}

// A proxy on `go` wired to the three calls of a counting target, listening to a fresh event.
struct WiredProxy {
  Relayworks::GameEvent* event;
  RandomGameEventProxy* proxy;
};
// The event is stored in the engine's assets under its id, so a test that wires more than one
// proxy in the same engine passes a different id each time.
WiredProxy WireProxy(engine::Engine& e, engine::GameObject* go, const std::string& eventId = "test/e") {
  auto* event = static_cast<Relayworks::GameEvent*>(e.assets().Add(eventId, std::make_unique<Relayworks::GameEvent>()));
  auto* target = engine::GameObject::Create("Target")->AddComponent<CountingTarget>();
  auto* proxy = go->AddComponent<RandomGameEventProxy>();
  // The calls are added in the order A, B, C, so a call's position in the hook matches its index
  // in the counters.
  for (const char* m : {"A", "B", "C"}) {
    engine::PersistentCall call;
    call.target.reset(target);
    call.targetType = engine::TypeOf<CountingTarget>();
    call.method = call.targetType->FindMethod(m);
    proxy->onGameEventTriggered.AddPersistentCall(call);
  }
  proxy->gameEvent = event;
  // The event is assigned only after AddComponent on a live object, so OnEnable is called by hand
  // to make the proxy listen to it.
  proxy->OnEnable();
  CountingTarget::calls[0] = CountingTarget::calls[1] = CountingTarget::calls[2] = 0;
  return {event, proxy};
}
int CountingTotal() { return CountingTarget::calls[0] + CountingTarget::calls[1] + CountingTarget::calls[2]; }

TEST_F(RaisersTest, RandomProxyRunsExactlyOneWiredCallPerRaise) {
  auto [e, proxy] = WireProxy(*engine, go);
  int runtime = 0;
  proxy->onGameEventTriggered.AddListener([&] { ++runtime; });
  // With even draws over three calls, the chance that 30 raises miss a given one is (2/3)^30,
  // about 5 in a million. Checking the first and last counters shows that both ends of the range
  // can be drawn.
  for (int i = 0; i < 30; ++i) {
    e->Raise();
    engine.Frames(1);
  }
  EXPECT_EQ(CountingTotal(), 30);
  EXPECT_GT(CountingTarget::calls[0], 0);
  EXPECT_GT(CountingTarget::calls[2], 0);
  // Listeners added at run time take no part in the draw and run on every raise.
  EXPECT_EQ(runtime, 30);
  // Drawing selects a call without removing the others, so all three stay wired.
  EXPECT_EQ(proxy->onGameEventTriggered.GetPersistentEventCount(), 3);
}

TEST_F(RaisersTest, RandomProxyKeepsTheDrawnCallUntilTheNextDraw) {
  auto [e, proxy] = WireProxy(*engine, go);
  e->Raise();
  engine.Frames(1);
  ASSERT_EQ(CountingTotal(), 1);
  // The total is 1, so exactly one counter is set and its index is the drawn call. If only B ran,
  // calls[0] is 0 and calls[1] is 1, which gives 1.
  const int drawn = CountingTarget::calls[0] ? 0 : CountingTarget::calls[1] ? 1 : 2;
  proxy->onGameEventTriggered.Invoke();
  proxy->onGameEventTriggered.Invoke();
  // One run from the raise and two from the direct invokes make 3, all on the same call.
  EXPECT_EQ(CountingTarget::calls[drawn], 3);
  EXPECT_EQ(CountingTotal(), 3) << "invoking the hook directly runs the drawn call only";
}

TEST_F(RaisersTest, RandomProxyDestroyedDuringItsDelayNeverAnswers) {
  auto [e, proxy] = WireProxy(*engine, go);
  int runtime = 0;
  proxy->onGameEventTriggered.AddListener([&] { ++runtime; });
  proxy->delay = 1;
  e->Raise();
  // The proxy is destroyed halfway through its one-second delay. Unlike a contact raiser, it takes
  // its pending answer with it, so neither wired nor run-time listeners are called.
  engine.Seconds(0.5);
  engine::Destroy(go);
  engine.Seconds(1);
  EXPECT_EQ(CountingTotal(), 0);
  EXPECT_EQ(runtime, 0);
}

TEST_F(RaisersTest, RaiseOnceProxyAnswersOnceAndGoes) {
  // With no delay and with one: the proxy stops listening at once and goes after answering.
  for (float delay : {0.0f, 0.5f}) {
    SCOPED_TRACE(delay);
    auto* holder = engine::GameObject::Create("Once");
    // Both passes run in the same engine, so the delay is put into the asset id to keep the two
    // events apart.
    auto [e, proxy] = WireProxy(*engine, holder, fmt::format("test/once{}", delay));
    int runtime = 0;
    proxy->onGameEventTriggered.AddListener([&] { ++runtime; });
    proxy->raiseOnce = true;
    proxy->delay = delay;
    e->Raise();
    e->Raise();
    // The proxy unsubscribed during the first raise, before its delay ran out, so the second raise
    // finds no listener and cannot queue another answer.
    EXPECT_EQ(e->actionCount(), 0u);
    // The extra 0.05 seconds covers the frames needed to answer and to remove the object, also
    // when the delay is zero.
    engine.Seconds(delay + 0.05);
    EXPECT_EQ(runtime, 1);
    EXPECT_EQ(CountingTotal(), 1);
    // The whole object goes, not just the proxy component, so the name is free again for the next
    // pass.
    EXPECT_EQ(engine->FindGameObject("Once"), nullptr);
  }
}

TEST_F(RaisersTest, RandomTextShowsOneOfItsTexts) {
  auto* e = static_cast<Relayworks::GameEvent*>(engine->assets().Add("test/e", std::make_unique<Relayworks::GameEvent>()));
  auto* label = go->AddComponent<Label>();
  auto* r = go->AddComponent<RandomTextEventRaiser>();
  r->hookUiTextField.reset(label);
  r->gameEvent = e;
  r->randomTexts = {"Oops", "Yay"};
  r->OnEnable();
  std::set<std::string> seen;
  // No frames are run here: the label changes inside Raise itself. With two equally likely texts,
  // 40 raises practically always show both.
  for (int i = 0; i < 40; ++i) {
    e->Raise();
    seen.insert(label->text);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Oops", "Yay"}));
  // The list is read at each raise, so replacing it takes effect on the next one, and a single
  // entry is always the one shown.
  r->randomTexts = {"Only"};
  e->Raise();
  EXPECT_EQ(label->text, "Only");
}

TEST_F(RaisersTest, UtilitiesDestroyAndWrite) {
  auto* label = go->AddComponent<Label>();
  auto* text = go->AddComponent<Text>();
  text->text.reset(label);
  // The number is turned into text before it reaches the label's set_text, which takes a string.
  text->SetText(42);
  EXPECT_EQ(label->text, "42");
  auto* killer = go->AddComponent<DestroyComponent>();
  killer->componentToDestroy.reset(label);
  killer->Destroy();
  other->AddComponent<DestroySceneObject>()->Destroy();
  // Destruction takes effect at the end of a frame, so one must pass before the label and the box
  // can be expected to be gone.
  engine.Frames(1);
  EXPECT_EQ(go->GetComponent<Label>(), nullptr);
  EXPECT_EQ(engine->FindGameObject("Box"), nullptr);
}

}  // namespace
}  // namespace NookFramework
