#pragma once
// Listener components: connect one event to a hook, and always answer later: each raise
// starts its own timer of `startDuration` seconds of scaled time (zero: the next frame).
//
// Shape: the plain and typed listener bases are the two-argument and three-argument forms
// of one variadic template, `BaseGameEventListener<TEvent, TResponse>` and
// `BaseGameEventListener<TType, TEvent, TResponse>`.
#include <functional>

#include "engine/core/callback.hpp"
#include "engine/core/handle.hpp"
#include "game/events/game_event.hpp"
#include "game/events/hooks.hpp"
#include "game/events/value_types.hpp"

namespace Relayworks {

// Starts the deferred response: the delay is rounded half away from zero to whole
// milliseconds; zero or less fires on the next frame. Pending responses are not cancelled.
void StartResponseTimer(float startDuration, engine::Callback fire);

class DebuggableGameEventListener : public RelaykitBaseBehaviour, public IStackTraceObject {
 public:
  const std::vector<StackTraceEntry>& StackTraces() const override { return _stackTraces; }
  void AddStackTrace() override {}
  void AddStackTrace(const std::any&) override {}
  // The listened event and the response hook.
  virtual engine::Asset* GameEvent() const = 0;
  virtual HookEventBase* Response() = 0;
  void CreateDebugEntry(HookEventBase*) {}

  bool _enableGizmoDebugging = true;
  engine::Color _debugColor{0, 1, 1, 1};

 protected:
  std::vector<StackTraceEntry> _stackTraces;
};

template <class... A>
class BaseGameEventListener;

// Plain listener.
template <class TEvent, class TResponse>
class BaseGameEventListener<TEvent, TResponse> : public DebuggableGameEventListener, public IGameEventListener<> {
 public:
  void OnEventRaised() override {
    RaiseResponse();
    CreateDebugEntry(&_response);
    AddStackTrace();
  }
  engine::Asset* GameEvent() const override { return _event; }
  HookEventBase* Response() override { return &_response; }

  void OnEnable() override {
    if (_event) Register();
  }
  void OnDisable() override {
    if (_event) _event->RemoveListener(static_cast<IGameEventListener<>*>(this));
  }

  TEvent* _previouslyRegisteredEvent = nullptr;
  float startDuration = 0;
  TEvent* _event = nullptr;
  TResponse _response;

 protected:
  void RaiseResponse() {
    // A listener destroyed before its timer fires does not answer: its hook is gone.
    engine::Handle<BaseGameEventListener> self(this);
    StartResponseTimer(startDuration, [self] {
      if (auto* l = self.get()) l->_response.Invoke();
    });
  }

 private:
  void Register() {
    if (_previouslyRegisteredEvent) _previouslyRegisteredEvent->RemoveListener(static_cast<IGameEventListener<>*>(this));
    _event->AddListener(static_cast<IGameEventListener<>*>(this));
    _previouslyRegisteredEvent = _event;
  }
};

// Typed listener: sits in the typed registry and hands the raised value on.
template <class TType, class TEvent, class TResponse>
class BaseGameEventListener<TType, TEvent, TResponse> : public DebuggableGameEventListener,
                                                         public IGameEventListener<TType> {
 public:
  void OnEventRaised(const TType& value) override {
    RaiseResponse(value);
    CreateDebugEntry(&_response);
    AddStackTrace(std::any(value));
  }
  virtual void OnResponse(const TType& value) = 0;
  engine::Asset* GameEvent() const override { return _event; }
  HookEventBase* Response() override { return &_response; }

  void OnEnable() override {
    if (_event) Register();
  }
  void OnDisable() override {
    if (_event) _event->RemoveListener(static_cast<IGameEventListener<TType>*>(this));
  }

  TEvent* _previouslyRegisteredEvent = nullptr;
  float startDuration = 0;
  TEvent* _event = nullptr;
  TType _debugValue{};
  TResponse _response;  // optional base hook, invoked before OnResponse

 private:
  void RaiseResponse(const TType& value) {
    engine::Handle<BaseGameEventListener> self(this);
    StartResponseTimer(startDuration, [self, kept = Kept<TType>::Keep(value)] {
      auto* l = self.get();
      if (!l) return;
      const TType v = Kept<TType>::Get(kept);
      l->_response.Invoke(v);
      l->OnResponse(v);
    });
  }
  void Register() {
    if (_previouslyRegisteredEvent)
      _previouslyRegisteredEvent->RemoveListener(static_cast<IGameEventListener<TType>*>(this));
    _event->AddListener(static_cast<IGameEventListener<TType>*>(this));
    _previouslyRegisteredEvent = _event;
  }
};

class GameEventListener final : public BaseGameEventListener<GameEventBase<>, HookEvent> {};

// The concrete typed listener: its `response` is the hook the designer wires.
template <class T>
class TypedGameEventListener final : public BaseGameEventListener<T, GameEventBase<T>, HookEventT<T>> {
 public:
  void OnResponse(const T& value) override { response.Invoke(value); }
  HookEventT<T> response;
};

#define RELAYWORKS_LISTENER(Prefix, EventT, SharedT) using Prefix##GameEventListener = TypedGameEventListener<EventT>;
RELAYWORKS_VALUE_TYPES(RELAYWORKS_LISTENER, RELAYWORKS_SKIP_SHARED)
#undef RELAYWORKS_LISTENER

}  // namespace Relayworks
