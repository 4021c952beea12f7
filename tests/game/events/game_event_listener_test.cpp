/*
 * Checks the component that answers an event after a delay. Enabling registers it with its event,
 * a raise starts a wait counted in scaled time, and the response hooks run when the wait is over.
 * Since the event is assigned after the component was added, the tests must enable it again, by
 * switching it off and on or by calling `OnEnable`, before they raise. They then step the engine's
 * clock and count the answers.
 */
#include "game/events/game_event_listener.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene_manager.hpp"
#include "tests/support/test_engine.hpp"

namespace Relayworks {
namespace {

class ListenerTest : public ::testing::Test {
 protected:
  engine::TestEngine engine;
  engine::GameObject* go = engine::GameObject::Create("Listener");
  // Events are assets: they outlive the scene objects that listen to them.
  template <class E>
  E& Make() {
    // The running number gives each event its own asset name, so a test can make several without a
    // clash.
    return *static_cast<E*>(engine->assets().Add("test/" + std::to_string(count++), std::make_unique<E>()));
  }
  int count = 0;
};

TEST_F(ListenerTest, ZeroDelayAnswersOnTheNextFrameNotInsideRaise) {
  auto& e = Make<GameEvent>();
  auto* l = go->AddComponent<GameEventListener>();
  l->_event = &e;
  // The component was added before it had an event, so it is switched off and on to register with
  // the one now set.
  l->set_enabled(false);
  l->set_enabled(true);
  int responses = 0;
  l->_response.AddListener([&] { ++responses; });
  e.Raise();
  EXPECT_EQ(responses, 0);
  engine.Frames(1);
  EXPECT_EQ(responses, 1);
  engine.Frames(3);
  EXPECT_EQ(responses, 1);
}

TEST_F(ListenerTest, DelayStretchesWithTheTimeScale) {
  auto& e = Make<GameEvent>();
  auto* l = go->AddComponent<GameEventListener>();
  l->startDuration = 1.5f;
  l->_event = &e;
  l->set_enabled(false);
  l->set_enabled(true);
  // A negative time stands for not fired yet, which the check at 2.9 s relies on.
  double firedAt = -1;
  l->_response.AddListener([&] { firedAt = engine->time().unscaledTime(); });
  engine->time().SetTimeScale(0.5f);
  e.Raise();
  engine.Seconds(2.9);
  EXPECT_LT(firedAt, 0);
  engine.Seconds(0.2);
  // A wait of 1.5 scaled seconds at half speed takes 1.5 / 0.5 = 3 real seconds. The unscaled
  // clock is read because the scaled one would show 1.5; the margin is two frames at 60 a second.
  EXPECT_NEAR(firedAt, 3.0, 1.0 / 30);
}

TEST_F(ListenerTest, TimeScaleZeroHoldsTheResponse) {
  auto& e = Make<GameEvent>();
  auto* l = go->AddComponent<GameEventListener>();
  l->startDuration = 0.1f;
  l->_event = &e;
  l->OnEnable();
  int responses = 0;
  l->_response.AddListener([&] { ++responses; });
  engine->time().SetTimeScale(0);
  e.Raise();
  // Two real seconds are far more than the 0.1 s delay, but at scale 0 none of them count. The
  // wait is held, not dropped, and ends soon after the scale returns to 1.
  engine.Seconds(2);
  EXPECT_EQ(responses, 0);
  engine->time().SetTimeScale(1);
  engine.Seconds(0.2);
  EXPECT_EQ(responses, 1);
}

TEST_F(ListenerTest, TwoRaisesInOneFrameGiveTwoResponsesWithTheirOwnValues) {
  auto& e = Make<IntGameEvent>();
  auto* l = go->AddComponent<IntGameEventListener>();
  l->_event = &e;
  l->OnEnable();
  std::vector<int> seen, base;
  l->response.AddListener([&](int v) { seen.push_back(v); });
  // The factor of 10 tells the two hooks apart, so a value that reached the wrong one would show.
  l->_response.AddListener([&](int v) { base.push_back(v * 10); });
  e.Raise(4);
  e.Raise(7);
  engine.Frames(1);
  // Each raise keeps its own pending value; if the wait held just the latest, this would be 7
  // twice.
  EXPECT_EQ(seen, (std::vector<int>{4, 7}));
  EXPECT_EQ(base, (std::vector<int>{40, 70})) << "the base hook runs too, before the typed one";
  EXPECT_EQ(e.typedListenerCount(), 1u);
  EXPECT_EQ(e.listenerCount(), 0u) << "a typed listener sits in the typed registry";
}

TEST_F(ListenerTest, PendingResponseSurvivesDisableButLaterRaisesAreNotHeard) {
  auto& e = Make<GameEvent>();
  auto* l = go->AddComponent<GameEventListener>();
  l->startDuration = 0.5f;
  l->_event = &e;
  l->OnEnable();
  int responses = 0;
  l->_response.AddListener([&] { ++responses; });
  e.Raise();
  // Disabling takes the listener off the event but leaves the wait already begun. The first raise
  // is therefore answered and the second is not, which gives one response.
  l->set_enabled(false);
  e.Raise();
  engine.Seconds(1);
  EXPECT_EQ(responses, 1);
}

TEST_F(ListenerTest, EnableDisableEnableLeavesOneRegistration) {
  auto& e = Make<GameEvent>();
  auto* l = go->AddComponent<GameEventListener>();
  l->_event = &e;
  l->set_enabled(false);
  l->set_enabled(true);
  l->set_enabled(false);
  l->set_enabled(true);
  EXPECT_EQ(e.listenerCount(), 1u);
}

TEST_F(ListenerTest, MovingToAnotherEventLeavesThePreviousOne) {
  auto& first = Make<GameEvent>();
  auto& second = Make<GameEvent>();
  auto* l = go->AddComponent<GameEventListener>();
  l->_event = &first;
  l->OnEnable();
  l->_event = &second;
  // No disable comes between the two events, so enabling must itself leave the event registered
  // earlier, which `_event` no longer names. Otherwise the listener would go on hearing `first`.
  l->OnEnable();
  EXPECT_EQ(first.listenerCount(), 0u);
  EXPECT_EQ(second.listenerCount(), 1u);
}

TEST_F(ListenerTest, EmptyEventNeverRegistersNorResponds) {
  auto* l = go->AddComponent<GameEventListener>();
  int responses = 0;
  l->_response.AddListener([&] { ++responses; });
  // Enabling and disabling must both cope with a null event.
  l->set_enabled(false);
  l->set_enabled(true);
  engine.Frames(2);
  EXPECT_EQ(responses, 0);
  EXPECT_EQ(l->GameEvent(), nullptr);
}

TEST_F(ListenerTest, PlainListenerOnTypedEventHearsBothRaises) {
  auto& e = Make<IntGameEvent>();
  auto* l = go->AddComponent<GameEventListener>();
  l->_event = &e;
  l->OnEnable();
  int responses = 0;
  l->_response.AddListener([&] { ++responses; });
  e.Raise();
  e.Raise(3);
  engine.Frames(1);
  // A plain listener has no use for the value, so `Raise()` and `Raise(3)` each count as one
  // response.
  EXPECT_EQ(responses, 2);
}

TEST_F(ListenerTest, DestroyedListenerDoesNotAnswer) {
  auto& e = Make<GameEvent>();
  auto* l = go->AddComponent<GameEventListener>();
  l->startDuration = 0.5f;
  l->_event = &e;
  l->OnEnable();
  // The hook keeps a copy of this pointer, so the flag is freed only after the last frame has run
  // and it has been read.
  bool* answered = new bool(false);
  l->_response.AddListener([answered] { *answered = true; });
  e.Raise();
  // Destroyed with the 0.5 s wait still running. Unlike a disable, destruction must also cancel
  // the pending response.
  engine::Destroy(go);
  engine.Seconds(1);
  EXPECT_FALSE(*answered);
  EXPECT_EQ(e.listenerCount(), 0u) << "disabled on destruction";
  delete answered;
}

TEST_F(ListenerTest, ObjectValuesReachTheHookOnlyWhileTheObjectLives) {
  auto& e = Make<TransformGameEvent>();
  auto* l = go->AddComponent<TransformGameEventListener>();
  l->_event = &e;
  l->startDuration = 0.1f;
  l->OnEnable();
  std::vector<engine::Transform*> seen;
  l->response.AddListener([&](engine::Transform* t) { seen.push_back(t); });
  auto* target = engine::GameObject::Create("Target");
  e.Raise(&target->transform());
  // The first wait ends while the target is alive, so the hook gets the real pointer. The second
  // target dies during its 0.1 s wait.
  engine.Seconds(0.2);
  e.Raise(&target->transform());
  engine::Destroy(target);
  engine.Seconds(0.2);
  // The response still runs for the dead target, with null in its place, so hooks on object events
  // must accept null.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0], nullptr);
  EXPECT_EQ(seen[1], nullptr) << "destroyed before the response: handed on as none";
}

TEST_F(ListenerTest, FixtureSceneWiresAListenerToAHook) {
  engine->scenes().LoadSceneFile(SNEAKLING_FIXTURES_DIR "/scenes/events_listener.json");
  auto* raised = engine->assets().Load<GameEvent>("assets/events/events_Plain");
  auto* target = engine->FindGameObject("Door");
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(target->activeSelf());
  raised->Raise();
  engine.Seconds(0.45);
  EXPECT_TRUE(target->activeSelf()) << "the response waits its 0.5 s";
  // Brings the total to 0.55 s, just past the delay, while the check before it stood at 0.45 s.
  engine.Seconds(0.1);
  EXPECT_FALSE(target->activeSelf());
}

TEST(ExtensionsTest, CopyComponentsUnchanged) {
  // The length is deliberately not 1: a conversion that normalized would turn w from 3 into about
  // 0.83.
  const engine::Vector4 v(2, 0, 0, 3);
  const engine::Quaternion q = Vector4Extensions::ToQuaternion(v);
  EXPECT_EQ(q.x, 2);
  EXPECT_EQ(q.w, 3);
  EXPECT_EQ(QuaternionExtensions::ToVector4(q), v);
}

}  // namespace
}  // namespace Relayworks
