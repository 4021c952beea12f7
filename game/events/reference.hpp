#pragma once
// References: records embedded in their owner that hold either a constant of their own or
// a variable asset; code reads and writes `Value` without caring which.
//
// Shape: `BaseReference<>` is the empty base, `BaseReference<TBase, TVariable>` the typed one.
#include "game/events/variable.hpp"
#include "game/events/value_types.hpp"

namespace Relayworks {

template <class... A>
class BaseReference;

template <>
class BaseReference<> {
 public:
  virtual ~BaseReference() = default;
};

template <class TBase, class TVariable>
class BaseReference<TBase, TVariable> : public BaseReference<> {
 public:
  BaseReference() = default;
  explicit BaseReference(const TBase& value) : _useConstant(true), _constantValue(value) {}

  TBase Value() const { return _useConstant || !_variable ? _constantValue : _variable->Value(); }
  // Without a variable the reference becomes a constant one.
  void set_Value(const TBase& value) {
    if (!_useConstant && _variable) {
      _variable->set_Value(value);
      return;
    }
    _useConstant = true;
    _constantValue = value;
  }
  bool IsValueDefined() const { return _useConstant || _variable; }

  // Forwarded to the variable whenever one is set.
  void AddListener(IGameEventListener<>* l) {
    if (_variable) _variable->AddListener(l);
  }
  void RemoveListener(IGameEventListener<>* l) {
    if (_variable) _variable->RemoveListener(l);
  }
  void AddListener(Action cb) {
    if (_variable) _variable->AddListener(std::move(cb));
  }
  void RemoveListener(const Action& cb) {
    if (_variable) _variable->RemoveListener(cb);
  }
  std::string ToString() const { return ValueText(Value()); }

  bool _useConstant = false;
  TBase _constantValue{};
  TVariable* _variable = nullptr;
};

// The concrete references; CreateCopy shares the variable.
#define RELAYWORKS_REFERENCE(Name, TBase, TVariable)                       \
  class Name final : public BaseReference<TBase, TVariable> {              \
   public:                                                                 \
    Name() = default;                                                      \
    explicit Name(TBase const& value) : BaseReference(value) {}            \
    Name CreateCopy() const { return *this; }                              \
  };
#define RELAYWORKS_SHARED_REFERENCE(Prefix, SharedT) RELAYWORKS_REFERENCE(Prefix##Reference, SharedT, Prefix##Variable)
#define RELAYWORKS_EVENT_REFERENCE(Prefix, EventT, SharedT) RELAYWORKS_SHARED_REFERENCE(Prefix, SharedT)
RELAYWORKS_VALUE_TYPES(RELAYWORKS_EVENT_REFERENCE, RELAYWORKS_SHARED_REFERENCE)
#undef RELAYWORKS_EVENT_REFERENCE
#undef RELAYWORKS_SHARED_REFERENCE
RELAYWORKS_REFERENCE(SceneReference, SceneInfo, SceneVariable)
#undef RELAYWORKS_REFERENCE

}  // namespace Relayworks
