/*
 * Builds one concrete collection class per value type from a single template. BaseCollection is
 * the untyped side, passing elements as std::any for callers that do not know the element type;
 * Collection implements it over a vector by way of its typed methods. Index checks log an error
 * instead of throwing. The macros at the end stamp out the named classes from the shared list of
 * value types.
 */
#pragma once
// Collections: assets holding an ordered list of one element type; Add ignores an element
// equal to one already there. Changing a collection notifies nobody.
#include <any>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/log.hpp"
#include "game/events/variable.hpp"
#include "game/events/value_types.hpp"

namespace Relayworks {

class BaseCollection : public RelaykitBaseObject {
 public:
  // The contents as untyped values, and the element type.
  virtual std::vector<std::any> List() const = 0;
  virtual const std::type_info& Type() const = 0;
  virtual int Count() const = 0;
  virtual std::any GetAt(int index) const = 0;
  virtual void SetAt(int index, const std::any& value) = 0;
  virtual bool ContainsAny(const std::any& value) const = 0;
};

template <class T>
class Collection : public BaseCollection {
 public:
  using ElementType = T;

  // Out-of-range indices are reported and change nothing; reads give the default value.
  T operator[](int index) const { return InRange(index, "read") ? _list[static_cast<std::size_t>(index)] : T{}; }
  // Makes no duplicate check, so Set, like Insert, can leave two equal elements where Add would
  // not.
  void Set(int index, const T& value) {
    if (InRange(index, "write")) _list[static_cast<std::size_t>(index)] = value;
  }
  void Add(const T& value) {
    if (!Contains(value)) _list.push_back(value);
  }
  // Takes out the first match only and returns at once, since erase invalidates the iterator. An
  // absent value changes nothing.
  void Remove(const T& value) {
    for (auto it = _list.begin(); it != _list.end(); ++it)
      if (*it == value) {
        _list.erase(it);
        return;
      }
  }
  void Insert(int index, const T& value) {
    // An index equal to the count is allowed and appends: with three elements, 3 is accepted and 4
    // is reported.
    if (index < 0 || index > Count()) {
      ReportIndex(index, "insert at");
      return;
    }
    _list.insert(_list.begin() + index, value);
  }
  void RemoveAt(int index) {
    if (InRange(index, "remove")) _list.erase(_list.begin() + index);
  }
  void Clear() { _list.clear(); }
  bool Contains(const T& value) const { return IndexOf(value) >= 0; }
  int IndexOf(const T& value) const {
    for (std::size_t i = 0; i < _list.size(); ++i)
      if (_list[i] == value) return static_cast<int>(i);
    // Contains relies on this negative result to mean absent.
    return -1;
  }
  typename std::vector<T>::const_iterator begin() const { return _list.begin(); }
  typename std::vector<T>::const_iterator end() const { return _list.end(); }
  std::vector<T> ToArray() const { return _list; }

  // Wraps a copy of each element, so changing the result leaves the collection as it was.
  std::vector<std::any> List() const override { return std::vector<std::any>(_list.begin(), _list.end()); }
  const std::type_info& Type() const override { return typeid(T); }
  int Count() const override { return static_cast<int>(_list.size()); }
  // A bad index yields an any that holds a default T, not an empty any.
  std::any GetAt(int index) const override { return (*this)[index]; }
  void SetAt(int index, const std::any& value) override {
    // The cast needs the exact type: an int offered to a collection of floats is ignored without a
    // report.
    if (const T* v = std::any_cast<T>(&value)) Set(index, *v);
  }
  bool ContainsAny(const std::any& value) const override {
    const T* v = std::any_cast<T>(&value);
    // A value of another type gives a null pointer here and so counts as not contained.
    return v && Contains(*v);
  }
  std::string ToString() const override { return fmt::format("Collection<{}>({})", TypeName<T>(), _list.size()); }

  std::vector<T> _list;

 private:
  bool InRange(int index, const char* what) const {
    if (index >= 0 && index < Count()) return true;
    ReportIndex(index, what);
    return false;
  }
  void ReportIndex(int index, const char* what) const {
    engine::Log::Error(fmt::format("{}: cannot {} index {}; the collection holds {} elements", name(), what, index, Count()), this);
  }
};

// Defines a new class rather than an alias, so two names over the same element type remain
// distinct types.
#define RELAYWORKS_COLLECTION(Name, T) \
  class Name final : public Collection<T> {};
#define RELAYWORKS_SHARED_COLLECTION(Prefix, SharedT) RELAYWORKS_COLLECTION(Prefix##Collection, SharedT)
// The value-type list passes an event type too; it is dropped, and the shared type becomes the
// element type.
#define RELAYWORKS_EVENT_COLLECTION(Prefix, EventT, SharedT) RELAYWORKS_SHARED_COLLECTION(Prefix, SharedT)
RELAYWORKS_VALUE_TYPES(RELAYWORKS_EVENT_COLLECTION, RELAYWORKS_SHARED_COLLECTION)
#undef RELAYWORKS_EVENT_COLLECTION
#undef RELAYWORKS_SHARED_COLLECTION
RELAYWORKS_COLLECTION(SceneCollection, SceneVariable*)
#undef RELAYWORKS_COLLECTION

template <>
struct TypeNameOf<SceneVariable*> {
  static constexpr const char* value = "Relayworks::SceneVariable";
};

}  // namespace Relayworks
