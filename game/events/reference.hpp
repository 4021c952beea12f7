#pragma once
// References: records embedded in their owner that hold either a constant of their own or
// a variable asset; code reads and writes `Value` without caring which.
//
// Shape: `BaseReference<>` is the empty base, `BaseReference<TBase, TVariable>` the typed one.
#include "game/events/variable.hpp"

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
RELAYWORKS_REFERENCE(BoolReference, bool, BoolVariable)
RELAYWORKS_REFERENCE(ByteReference, std::uint8_t, ByteVariable)
RELAYWORKS_REFERENCE(SByteReference, std::int8_t, SByteVariable)
RELAYWORKS_REFERENCE(CharReference, char16_t, CharVariable)
RELAYWORKS_REFERENCE(ShortReference, std::int16_t, ShortVariable)
RELAYWORKS_REFERENCE(UShortReference, std::uint16_t, UShortVariable)
RELAYWORKS_REFERENCE(IntReference, std::int32_t, IntVariable)
RELAYWORKS_REFERENCE(UIntReference, std::uint32_t, UIntVariable)
RELAYWORKS_REFERENCE(LongReference, std::int64_t, LongVariable)
RELAYWORKS_REFERENCE(ULongReference, std::uint64_t, ULongVariable)
RELAYWORKS_REFERENCE(FloatReference, float, FloatVariable)
RELAYWORKS_REFERENCE(DoubleReference, double, DoubleVariable)
RELAYWORKS_REFERENCE(StringReference, std::string, StringVariable)
RELAYWORKS_REFERENCE(Vector2Reference, engine::Vector2, Vector2Variable)
RELAYWORKS_REFERENCE(Vector3Reference, engine::Vector3, Vector3Variable)
RELAYWORKS_REFERENCE(Vector4Reference, engine::Vector4, Vector4Variable)
RELAYWORKS_REFERENCE(QuaternionReference, engine::Quaternion, QuaternionVariable)
RELAYWORKS_REFERENCE(ColorReference, engine::Color, ColorVariable)
RELAYWORKS_REFERENCE(Color32Reference, Color32, Color32Variable)
RELAYWORKS_REFERENCE(AnimationCurveReference, engine::AnimationCurve, AnimationCurveVariable)
RELAYWORKS_REFERENCE(AudioClipReference, engine::AudioClip*, AudioClipVariable)
RELAYWORKS_REFERENCE(TransformReference, engine::Handle<engine::Transform>, TransformVariable)
RELAYWORKS_REFERENCE(SceneObjectReference, engine::Handle<engine::GameObject>, SceneObjectVariable)
RELAYWORKS_REFERENCE(ObjectReference, engine::Handle<engine::Object>, ObjectVariable)
RELAYWORKS_REFERENCE(SceneReference, SceneInfo, SceneVariable)
#undef RELAYWORKS_REFERENCE

}  // namespace Relayworks
