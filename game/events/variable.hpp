#pragma once
// Variables: assets holding one value that are also plain events; every write raises,
// also an unchanged or refused one. Numeric types can clamp to a saved range.
//
// Shape: the untyped base and the typed base are `BaseVariable<>` and `BaseVariable<T>`.
#include <any>
#include <cmath>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/log.hpp"
#include "game/events/game_event.hpp"
#include "game/events/value_types.hpp"

namespace Relayworks {

template <class T>
inline constexpr bool kClampable =
    std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t>;

template <class... T>
class BaseVariable;

template <>
class BaseVariable<> : public GameEventBase<> {
 public:
  virtual bool IsClamped() const = 0;
  virtual bool Clampable() const = 0;
  virtual bool ReadOnly() const = 0;
  virtual const std::type_info& Type() const = 0;
  virtual std::any BaseValue() const = 0;
  // A value of another type is refused with an error and changes nothing.
  virtual void set_BaseValue(const std::any& value) = 0;

 protected:
  void WarnReadOnly(bool raiseWarning) const {
    if (raiseWarning) engine::Log::Warning("Tried to set value on " + name() + ", but value is readonly!", this);
  }
};

template <class T>
class BaseVariable<T> : public BaseVariable<> {
 public:
  using ValueType = T;

  virtual const T& Value() const { return _value; }
  virtual void set_Value(const T& value) {
    _value = SetValue(value);
    Raise();
  }
  virtual T MinClampValue() const { return kClampable<T> ? _minClampedValue : T{}; }
  virtual T MaxClampValue() const { return kClampable<T> ? _maxClampedValue : T{}; }
  // The value a write would store; stores and raises nothing.
  virtual T SetValue(const T& value) const {
    if (ReadOnly()) {
      WarnReadOnly(_raiseWarning);
      return _value;
    }
    return Clampable() && IsClamped() ? ClampValue(value) : value;
  }
  virtual T SetValue(const BaseVariable<T>& other) const { return SetValue(other.Value()); }
  // The minimum is tested first; a NaN float counts as below every number.
  virtual T ClampValue(const T& value) const {
    if constexpr (kClampable<T>) {
      const T lo = MinClampValue(), hi = MaxClampValue();
      if constexpr (std::is_floating_point_v<T>)
        if (std::isnan(value)) return lo;
      if (value < lo) return lo;
      if (value > hi) return hi;
    }
    return value;
  }

  bool Clampable() const override { return kClampable<T>; }
  bool ReadOnly() const override { return _readOnly; }
  bool IsClamped() const override { return _isClamped; }
  const std::type_info& Type() const override { return typeid(T); }
  std::any BaseValue() const override { return _value; }
  void set_BaseValue(const std::any& value) override {
    if (const T* v = std::any_cast<T>(&value)) {
      set_Value(*v);
      return;
    }
    engine::Log::Error(fmt::format("{}: cannot set a value of type {} on a variable of {}", name(),
                                   value.has_value() ? value.type().name() : "nothing", TypeName<T>()),
                       this);
  }
  std::string ToString() const override { return ValueText(_value); }

  operator const T&() const { return Value(); }

  T _value{};
  bool _readOnly = false;
  bool _raiseWarning = true;
  bool _isClamped = false;
  T _minClampedValue{};
  T _maxClampedValue{};
};

// Describes a scene: name, build position (-1 when not in the build list), enabled flag.
struct SceneInfo {
  std::string _sceneName;
  int _sceneIndex = -1;
  bool _isSceneEnabled = false;

  const std::string& SceneName() const { return _sceneName; }
  int SceneIndex() const { return _sceneIndex; }
  void set_SceneIndex(int i) { _sceneIndex = i; }
  bool IsSceneInBuildSettings() const { return _sceneIndex != -1; }
  bool IsSceneEnabled() const { return _isSceneEnabled; }
  void set_IsSceneEnabled(bool v) { _isSceneEnabled = v; }
  std::string ToString() const { return _sceneName; }
  bool operator==(const SceneInfo&) const = default;
};

template <>
struct TypeNameOf<SceneInfo> {
  static constexpr const char* value = "Relayworks::SceneInfo";
};

#define RELAYWORKS_VARIABLE(Prefix, SharedT) \
  class Prefix##Variable final : public BaseVariable<SharedT> {};
#define RELAYWORKS_EVENT_VARIABLE(Prefix, EventT, SharedT) RELAYWORKS_VARIABLE(Prefix, SharedT)
RELAYWORKS_VALUE_TYPES(RELAYWORKS_EVENT_VARIABLE, RELAYWORKS_VARIABLE)
#undef RELAYWORKS_EVENT_VARIABLE
#undef RELAYWORKS_VARIABLE

// Always read-only, whatever `_readOnly` says.
class SceneVariable final : public BaseVariable<SceneInfo> {
 public:
  bool ReadOnly() const override { return true; }
};

}  // namespace Relayworks
