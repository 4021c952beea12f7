#pragma once
// Hooks: persistent callback lists wired in content (target, method, optional constant
// argument), plus run-time callbacks added from code.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/reflect.hpp"
#include "engine/rx/call_scope.hpp"

namespace engine {

struct PersistentCall {
  Handle<Object> target;       // scene object, component or asset
  const TypeInfo* targetType = nullptr;
  const MethodInfo* method = nullptr;
  bool hasConstant = false;
  Value constant;
  bool enabled = true;  // a switched-off call stays wired but is skipped
};

class HookBase {
 public:
  virtual ~HookBase() = default;
  std::vector<PersistentCall>& persistentCalls() { return persistent_; }
  const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
  int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
  void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }

  // The argument kind a typed hook passes (None for the plain hook).
  virtual ValueKind argKind() const = 0;

 protected:
  // Calls every persistent target that still exists; a call without a constant gets `dynamic`.
  void InvokePersistent(const Value& dynamic) const;

 private:
  std::vector<PersistentCall> persistent_;
};

// Run-time callbacks of a hook. Invoking walks the list in place, without copying it: a
// callback may add or remove callbacks, and those changes take effect once the walk is over.
template <class Fn>
class RuntimeCallbacks {
 public:
  int Add(std::function<Fn> fn) {
    const int id = nextId_++;
    (depth_ > 0 ? added_ : entries_).push_back(Entry{id, std::move(fn), false});
    return id;
  }
  void Remove(int id) {
    for (auto* list : {&entries_, &added_})
      for (auto& e : *list)
        if (e.id == id) e.removed = true;
    Compact();
  }
  void Clear() {
    for (auto* list : {&entries_, &added_})
      for (auto& e : *list) e.removed = true;
    Compact();
  }
  bool empty() const { return entries_.empty() && added_.empty(); }

  template <class... Args>
  void Call(const Args&... args) const {
    ++depth_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (!entries_[i].removed) entries_[i].fn(args...);
    --depth_;
    Compact();
  }

 private:
  struct Entry {
    int id;
    std::function<Fn> fn;
    bool removed;
  };
  void Compact() const {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    for (auto& e : added_)
      if (!e.removed) entries_.push_back(std::move(e));
    added_.clear();
  }
  mutable std::vector<Entry> entries_;
  mutable std::vector<Entry> added_;
  mutable int depth_ = 0;
  int nextId_ = 1;
};

template <class... A>
class HookT;

template <>
class HookT<> : public HookBase {
 public:
  using Callback = std::function<void()>;
  int AddListener(Callback cb) { return runtime_.Add(std::move(cb)); }
  void RemoveListener(int id) { runtime_.Remove(id); }
  void RemoveAllListeners() { runtime_.Clear(); }
  ValueKind argKind() const override { return ValueKind::None; }

  void Invoke() const {
    rx::CallScope call;  // a callback freeing this hook's owner waits for the end
    InvokePersistent(Value());
    runtime_.Call();
  }

 private:
  RuntimeCallbacks<void()> runtime_;
};

template <class A>
class HookT<A> : public HookBase {
 public:
  using Callback = std::function<void(A)>;
  int AddListener(Callback cb) { return runtime_.Add(std::move(cb)); }
  void RemoveListener(int id) { runtime_.Remove(id); }
  void RemoveAllListeners() { runtime_.Clear(); }
  ValueKind argKind() const override { return ValueTraits<ArgType<A>>::kind; }

  void Invoke(A value) const {
    rx::CallScope call;
    InvokePersistent(ValueTraits<ArgType<A>>::To(value));
    runtime_.Call(value);
  }

 private:
  RuntimeCallbacks<void(A)> runtime_;
};

using Hook = HookT<>;

}  // namespace engine
