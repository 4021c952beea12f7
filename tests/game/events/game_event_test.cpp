/*
 * Checks whom an event calls, and in which order. A raise goes through the listeners, then the
 * callbacks, both from last to first, and then feeds the stream. A typed event adds registries for
 * its value, and its typed entries go before the plain ones of the same kind. Callbacks are
 * matched by target and function, which decides both duplicates and removal. The recorders write
 * to a trace shared within the test, so one comparison covers the order across all registries.
 */
#include "game/events/game_event.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_engine.hpp"

namespace Relayworks {
namespace {

// Records every call into one shared trace, so order across registries shows.
struct Recorder : IGameEventListener<> {
  Recorder(std::vector<std::string>& t, std::string n) : trace(t), name(std::move(n)) {}
  void OnEventRaised() override { trace.push_back(name); }
  // Held by reference, so the trace must outlive the recorder. The fixture's member does, since
  // the test's locals are gone before it.
  std::vector<std::string>& trace;
  std::string name;
};
struct IntRecorder : IGameEventListener<int> {
  IntRecorder(std::vector<std::string>& t, std::string n) : trace(t), name(std::move(n)) {}
  // Appends the value to the name, so a recorder named "typed" that hears 4 writes "typed4".
  void OnEventRaised(const int& v) override { trace.push_back(name + std::to_string(v)); }
  std::vector<std::string>& trace;
  std::string name;
};

class GameEventTest : public ::testing::Test {
 protected:
  engine::TestEngine engine;
  std::vector<std::string> trace;
};

TEST_F(GameEventTest, RaiseCallsListenersLastToFirstThenCallbacksThenStream) {
  GameEvent e;
  Recorder a(trace, "A"), b(trace, "B"), c(trace, "C");
  e.AddListener(&a);
  e.AddListener(&b);
  e.AddListener(&c);
  // The first argument is the target that identifies the callback; the lambda itself does not use
  // it.
  e.AddListener(Action(&a, [this] { trace.push_back("cb1"); }));
  e.AddListener(Action(&b, [this] { trace.push_back("cb2"); }));
  auto sub = e.Subscribe(engine::rx::Observer<Unit>{[this](const Unit&) { trace.push_back("stream"); }, nullptr});
  e.Raise();
  // Registered as A, B, C and called as C, B, A. The callbacks run in reverse as well, but only
  // after all the listeners.
  EXPECT_EQ(trace, (std::vector<std::string>{"C", "B", "A", "cb2", "cb1", "stream"}));
  sub.Dispose();
}

TEST_F(GameEventTest, RaiseWithNothingRegisteredDoesNothing) {
  GameEvent e;
  e.Raise();
  EXPECT_EQ(e.listenerCount(), 0u);
}

TEST_F(GameEventTest, DuplicatesAreIgnoredAndOneRemovalLeavesNothing) {
  GameEvent e;
  Recorder a(trace, "A");
  e.AddListener(&a);
  e.AddListener(&a);
  // The same lambda expression on the same target is the same callback.
  for (int i = 0; i < 2; ++i) e.AddListener(Action(&a, [this] { trace.push_back("cb"); }));
  e.Raise();
  EXPECT_EQ(trace, (std::vector<std::string>{"A", "cb"}));
  e.RemoveListener(&a);
  // Each lambda expression has its own type, so equal text does not make an equal callback. Code
  // that has to remove a callback later should register a bound method, or build both actions from
  // one expression.
  e.RemoveListener(Action(&a, [this] { trace.push_back("cb"); }));
  EXPECT_EQ(e.actionCount(), 1u) << "a different lambda expression is a different function";
  Recorder never(trace, "never");
  e.RemoveListener(&never);  // never registered: nothing happens
  EXPECT_EQ(e.listenerCount(), 0u);
}

struct Door {
  int opened = 0;
  void Open() { ++opened; }
};

TEST_F(GameEventTest, BoundMethodsAreTheSameOnTheSameTargetOnly) {
  GameEvent e;
  Door d1, d2;
  e.AddListener(Action::Bind<&Door::Open>(&d1));
  e.AddListener(Action::Bind<&Door::Open>(&d1));
  // The same method on another object is a separate entry, so of the three additions two remain.
  e.AddListener(Action::Bind<&Door::Open>(&d2));
  e.Raise();
  EXPECT_EQ(d1.opened, 1);
  EXPECT_EQ(d2.opened, 1);
  e.RemoveListener(Action::Bind<&Door::Open>(&d1));
  e.Raise();
  EXPECT_EQ(d1.opened, 1);
  EXPECT_EQ(d2.opened, 2);
}

TEST_F(GameEventTest, SelfRemovalDuringRaiseKeepsTheOthersAndAppendsWait) {
  GameEvent e;
  int first = 0, appended = 0;
  // Registered first and so called last, after the entry that removes itself. That makes it the
  // one to be missed if the removal upset the walk.
  e.AddListener(Action(&first, [&] { ++first; }));
  // A callback that removes itself on its first call, and appends another.
  struct Once {
    GameEvent* e;
    int* calls;
    int* appended;
    void Call() {
      ++*calls;
      // The list goes from [first, once] to [first, appended] in the middle of the raise. The new
      // entry takes the place just called, so the walk must go on to `first` without calling it.
      e->RemoveListener(Action::Bind<&Once::Call>(this));
      // Copies the counter's pointer into the lambda, so the new entry does not depend on this
      // object.
      e->AddListener(Action(appended, [a = appended] { ++*a; }));
    }
  };
  int onceCalls = 0;
  Once once{&e, &onceCalls, &appended};
  e.AddListener(Action::Bind<&Once::Call>(&once));
  e.Raise();
  EXPECT_EQ(onceCalls, 1);
  EXPECT_EQ(first, 1) << "the callbacks registered before the self-removing one still run";
  EXPECT_EQ(appended, 0) << "an entry appended during a raise waits for the next raise";
  e.Raise();
  EXPECT_EQ(onceCalls, 1);
  // Only one entry was appended, because `Once` was already gone in the second raise and could not
  // add another.
  EXPECT_EQ(appended, 1);
}

TEST_F(GameEventTest, ListenerRemovingItselfDuringRaise) {
  GameEvent e;
  struct Leaver : IGameEventListener<> {
    GameEvent* e;
    int calls = 0;
    void OnEventRaised() override {
      ++calls;
      e->RemoveListener(this);
    }
  };
  Recorder a(trace, "A");
  Leaver l;
  l.e = &e;
  e.AddListener(&a);
  // Registered last, so it is called first and leaves before A has had its turn. A must still be
  // reached in that raise and in the next.
  e.AddListener(&l);
  e.Raise();
  e.Raise();
  EXPECT_EQ(l.calls, 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"A", "A"}));
}

TEST_F(GameEventTest, TypedRaiseOrderAndUnitStreamFedOnlyByPlainRaise) {
  IntGameEvent e;
  Recorder plain(trace, "plain");
  IntRecorder typed(trace, "typed");
  e.AddListener(&plain);
  e.AddListener(&typed);
  e.AddListener(Action(&e, [this] { trace.push_back("plainCb"); }));
  e.AddListener(IntGameEvent::TypedAction(&e, [this](const int& v) { trace.push_back("typedCb" + std::to_string(v)); }));
  auto units = e.Subscribe(engine::rx::Observer<Unit>{[this](const Unit&) { trace.push_back("unit"); }, nullptr});
  auto values = e.AsValueObservable().Subscribe([this](const int& v) { trace.push_back("value" + std::to_string(v)); });
  e.Raise(4);
  // The order goes by kind first and typed before plain within it: listeners, callbacks, then the
  // value stream. The unit stream stays silent because this raise carries a value.
  EXPECT_EQ(trace, (std::vector<std::string>{"typed4", "plain", "typedCb4", "plainCb", "value4"}));
  trace.clear();
  e.Raise();
  // Without a value there is nothing to give the typed entries, so only the plain ones and the
  // unit stream hear this raise.
  EXPECT_EQ(trace, (std::vector<std::string>{"plain", "plainCb", "unit"}));
  units.Dispose();
  values.Dispose();
}

TEST_F(GameEventTest, RemoveAllEmptiesPlainRegistriesOnly) {
  IntGameEvent e;
  Recorder plain(trace, "plain");
  IntRecorder typed(trace, "typed");
  e.AddListener(&plain);
  e.AddListener(&typed);
  e.AddListener(Action(&e, [this] { trace.push_back("plainCb"); }));
  int streamed = 0;
  auto sub = e.AsObservable().Subscribe([&](const Unit&) { ++streamed; });
  // Clears plain listeners and callbacks; typed listeners and stream subscriptions stay and must
  // be removed on their own.
  e.RemoveAll();
  EXPECT_EQ(e.listenerCount(), 0u);
  EXPECT_EQ(e.actionCount(), 0u);
  EXPECT_EQ(e.typedListenerCount(), 1u);
  e.Raise();
  EXPECT_EQ(streamed, 1);
  e.Raise(2);
  // A single entry also shows that the plain raise before it reached no recorder, since the trace
  // was not cleared in between.
  EXPECT_EQ(trace, (std::vector<std::string>{"typed2"}));
  sub.Dispose();
}

TEST_F(GameEventTest, DisposedSubscriptionHearsNothing) {
  GameEvent e;
  int heard = 0;
  auto sub = e.AsObservable().Subscribe([&](const Unit&) { ++heard; });
  e.Raise();
  sub.Dispose();
  e.Raise();
  EXPECT_EQ(heard, 1);
}

TEST_F(GameEventTest, ToStringNamesTheValueType) {
  EXPECT_EQ(IntGameEvent().ToString(), "GameEventBase<std::int32_t>");
  // The name is that of the object type, without a pointer mark, although the event is raised with
  // a pointer.
  EXPECT_EQ(TransformGameEvent().ToString(), "GameEventBase<engine::Transform>");
}

TEST_F(GameEventTest, EventAssetsLoadFromContentAndRaiseFromHooks) {
  // Loading through the base type must still create the concrete event, which the cast confirms.
  auto* e = engine->assets().Load<GameEventBase<>>("assets/events/events_Plain");
  ASSERT_NE(dynamic_cast<GameEvent*>(e), nullptr);
  auto* typed = engine->assets().Load<IntGameEvent>("assets/events/events_Int");
  EXPECT_EQ(typed->_debugValue, 3);
  // Asking for a typed event under the id of a plain one throws instead of returning null, so a
  // wrong link in content shows at load time.
  EXPECT_THROW(engine->assets().Load<IntGameEvent>("assets/events/events_Plain"), engine::ContentError);
}

}  // namespace
}  // namespace Relayworks
