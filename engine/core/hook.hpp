#pragma once
// Hooks: persistent callback lists wired in content (target, method, optional constant
// argument), plus run-time callbacks added from code.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/reflect.hpp"

namespace engine {

struct PersistentCall {
  Handle<Object> target;       // scene object, component or asset
  const TypeInfo* targetType = nullptr;
  const MethodInfo* method = nullptr;
  bool hasConstant = false;
  Value constant;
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

template <class... A>
class HookT;

template <>
class HookT<> : public HookBase {
 public:
  using Callback = std::function<void()>;
  int AddListener(Callback cb) {
    runtime_.emplace_back(nextId_, std::move(cb));
    return nextId_++;
  }
  void RemoveListener(int id) { std::erase_if(runtime_, [id](auto& p) { return p.first == id; }); }
  void RemoveAllListeners() { runtime_.clear(); }
  ValueKind argKind() const override { return ValueKind::None; }

  void Invoke() const {
    InvokePersistent(Value());
    if (runtime_.empty()) return;
    auto copy = runtime_;
    for (auto& [id, cb] : copy) cb();
  }

 private:
  std::vector<std::pair<int, Callback>> runtime_;
  int nextId_ = 1;
};

template <class A>
class HookT<A> : public HookBase {
 public:
  using Callback = std::function<void(A)>;
  int AddListener(Callback cb) {
    runtime_.emplace_back(nextId_, std::move(cb));
    return nextId_++;
  }
  void RemoveListener(int id) { std::erase_if(runtime_, [id](auto& p) { return p.first == id; }); }
  void RemoveAllListeners() { runtime_.clear(); }
  ValueKind argKind() const override { return ValueTraits<ArgType<A>>::kind; }

  void Invoke(A value) const {
    InvokePersistent(ValueTraits<ArgType<A>>::To(value));
    if (runtime_.empty()) return;
    auto copy = runtime_;
    for (auto& [id, cb] : copy) cb(value);
  }

 private:
  std::vector<std::pair<int, Callback>> runtime_;
  int nextId_ = 1;
};

using Hook = HookT<>;

}  // namespace engine
