#pragma once
// Event assets: a registry of listener objects, a registry of callbacks and a stream of
// raises, all told synchronously inside Raise, the most recent registration first.
//
// Shape: C++ cannot hold a class and a class template of one name, so the plain event and
// the typed event are the two forms of one variadic template. `GameEventBase<>` is the
// plain event (fields that accept any plain event use it) and `GameEventBase<T>` the typed
// one, derived from `GameEventBase<>`. The interfaces follow the same rule:
// `IGameEvent<>`, `IGameEvent<T>`, `IGameEventListener<>`, `IGameEventListener<T>`.
// `GameEvent` is the concrete plain event; `IntGameEvent` and the other typed events are
// aliases of `GameEventBase<T>`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/call_scope.hpp"
#include "engine/rx/subject.hpp"
#include "game/events/base_object.hpp"
#include "game/events/callback.hpp"
#include "game/events/value_text.hpp"
#include "game/events/value_types.hpp"

namespace Relayworks {

using Unit = engine::rx::Unit;

template <class... T>
class IGameEventListener;
template <>
class IGameEventListener<> {
 public:
  virtual ~IGameEventListener() = default;
  virtual void OnEventRaised() = 0;
};
template <class T>
class IGameEventListener<T> {
 public:
  virtual ~IGameEventListener() = default;
  virtual void OnEventRaised(const T& value) = 0;
};

template <class... T>
class IGameEvent;
template <>
class IGameEvent<> {
 public:
  virtual ~IGameEvent() = default;
  virtual void Raise() = 0;
  virtual void AddListener(IGameEventListener<>* listener) = 0;
  virtual void RemoveListener(IGameEventListener<>* listener) = 0;
  virtual void RemoveAll() = 0;
};
template <class T>
class IGameEvent<T> {
 public:
  virtual ~IGameEvent() = default;
  virtual void Raise(const T& value) = 0;
  virtual void AddListener(IGameEventListener<T>* listener) = 0;
  virtual void RemoveListener(IGameEventListener<T>* listener) = 0;
  virtual void RemoveAll() = 0;
};

namespace detail {
// Walks a registry from the last entry to the first, reading each position against the
// current contents: an entry that removes itself does not disturb those still to come,
// and entries appended meanwhile are not reached.
template <class Vec, class Fn>
void CallLastToFirst(const Vec& entries, Fn&& call) {
  for (std::size_t i = entries.size(); i > 0;) {
    --i;
    if (i >= entries.size()) {
      if (entries.empty()) return;
      i = entries.size() - 1;
    }
    auto entry = entries[i];  // keeps a callback alive while it removes itself
    call(entry);
  }
}
template <class E, class V>
bool AddUnique(std::vector<E>& list, V&& value) {
  for (auto& e : list)
    if (e == value) return false;
  list.emplace_back(std::forward<V>(value));
  return true;
}
template <class A>
bool AddUniqueCallback(std::vector<std::shared_ptr<const A>>& list, A&& cb) {
  for (auto& e : list)
    if (*e == cb) return false;
  list.push_back(std::make_shared<const A>(std::move(cb)));
  return true;
}
template <class A>
void RemoveCallback(std::vector<std::shared_ptr<const A>>& list, const A& cb) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (**it == cb) {
      list.erase(it);
      return;
    }
}
template <class E>
void RemoveEntry(std::vector<E>& list, const E& value) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it == value) {
      list.erase(it);
      return;
    }
}
}  // namespace detail

template <class... T>
class GameEventBase;

// The plain event.
template <>
class GameEventBase<> : public RelaykitBaseObject, public IGameEvent<>, public IStackTraceObject {
 public:
  void Raise() override {
    engine::rx::CallScope call;  // a listener that frees its scene does so after the raise
    RaiseListenersAndActions();
    subject.OnNext(Unit{});
  }
  void AddListener(IGameEventListener<>* listener) override { detail::AddUnique(_listeners, listener); }
  void RemoveListener(IGameEventListener<>* listener) override { detail::RemoveEntry(_listeners, listener); }
  void AddListener(Action callback) { detail::AddUniqueCallback(_actions, std::move(callback)); }
  void RemoveListener(const Action& callback) { detail::RemoveCallback(_actions, callback); }
  // Empties the listener and callback registries; stream subscribers stay.
  void RemoveAll() override {
    _listeners.clear();
    _actions.clear();
  }

  const std::vector<StackTraceEntry>& StackTraces() const override { return _stackTraces; }
  void AddStackTrace() override {}
  void AddStackTrace(const std::any&) override {}

  // The stream of plain raises, one unit value each.
  virtual engine::rx::Disposable Subscribe(engine::rx::Observer<Unit> observer) { return subject.Subscribe(std::move(observer)); }
  engine::rx::Observable<Unit> AsObservable() const { return subject.AsObservable(); }

  std::size_t listenerCount() const { return _listeners.size(); }
  std::size_t actionCount() const { return _actions.size(); }
  std::size_t subscriberCount() const { return subject.observerCount(); }

 protected:
  GameEventBase() = default;  // abstract: content makes the concrete events

  void RaiseListenersAndActions() {
    detail::CallLastToFirst(_listeners, [](IGameEventListener<>* l) { l->OnEventRaised(); });
    detail::CallLastToFirst(_actions, [](const std::shared_ptr<const Action>& a) { (*a)(); });
  }
  void RaiseListeners() {
    detail::CallLastToFirst(_listeners, [](IGameEventListener<>* l) { l->OnEventRaised(); });
  }
  void RaiseActions() {
    detail::CallLastToFirst(_actions, [](const std::shared_ptr<const Action>& a) { (*a)(); });
  }

  std::vector<IGameEventListener<>*> _listeners;
  std::vector<std::shared_ptr<const Action>> _actions;
  engine::rx::Subject<Unit> subject;
  std::vector<StackTraceEntry> _stackTraces;
};

// The typed event: also a plain event, with typed registries and a stream of values.
template <class T>
class GameEventBase<T> : public GameEventBase<>, public IGameEvent<T> {
 public:
  using ValueType = T;
  using TypedAction = Callback<const T&>;
  using GameEventBase<>::AddListener;
  using GameEventBase<>::RemoveListener;
  using GameEventBase<>::Raise;
  using GameEventBase<>::Subscribe;

  // Typed listeners, plain listeners, typed callbacks, plain callbacks, then the typed
  // stream; the unit stream hears only Raise().
  void Raise(const T& value) override {
    engine::rx::CallScope call;
    detail::CallLastToFirst(_typedListeners, [&value](IGameEventListener<T>* l) { l->OnEventRaised(value); });
    RaiseListeners();
    detail::CallLastToFirst(_typedActions, [&value](const std::shared_ptr<const TypedAction>& a) { (*a)(value); });
    RaiseActions();
    subject.OnNext(value);
  }
  void AddListener(IGameEventListener<T>* listener) override { detail::AddUnique(_typedListeners, listener); }
  void RemoveListener(IGameEventListener<T>* listener) override { detail::RemoveEntry(_typedListeners, listener); }
  void AddListener(TypedAction callback) { detail::AddUniqueCallback(_typedActions, std::move(callback)); }
  void RemoveListener(const TypedAction& callback) { detail::RemoveCallback(_typedActions, callback); }
  // The plain registries only, as on any plain event.
  void RemoveAll() override { GameEventBase<>::RemoveAll(); }

  virtual engine::rx::Disposable Subscribe(engine::rx::Observer<T> observer) { return subject.Subscribe(std::move(observer)); }
  engine::rx::Observable<T> AsValueObservable() const { return subject.AsObservable(); }

  std::string ToString() const override { return "GameEventBase<" + TypeName<T>() + ">"; }

  std::size_t typedListenerCount() const { return _typedListeners.size(); }
  std::size_t typedActionCount() const { return _typedActions.size(); }

  T _debugValue{};

 protected:
  std::vector<IGameEventListener<T>*> _typedListeners;
  std::vector<std::shared_ptr<const TypedAction>> _typedActions;
  engine::rx::Subject<T> subject;
};

// The concrete plain event.
class GameEvent final : public GameEventBase<> {};

#define RELAYWORKS_EVENT(Prefix, EventT, SharedT) using Prefix##GameEvent = GameEventBase<EventT>;
RELAYWORKS_VALUE_TYPES(RELAYWORKS_EVENT, RELAYWORKS_SKIP_SHARED)
#undef RELAYWORKS_EVENT

}  // namespace Relayworks
