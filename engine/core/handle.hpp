/*
 * Pairs a raw pointer with a weak reference to its target's life token, and hands the pointer out
 * only while that token exists. It does not keep the target alive.
 */
#pragma once
#include <memory>

#include "engine/core/object.hpp"

namespace engine {

// A weak reference to an engine object. Reads empty once the target is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) { reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

  void reset(T* target = nullptr) {
    ptr_ = target;
    life_ = target ? std::weak_ptr<const bool>(static_cast<const Object*>(target)->life_token())
                   : std::weak_ptr<const bool>();
  }

  // ptr_ is not cleared when the target dies, so reads go through here.
  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Handles whose targets are gone equal each other and null.
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  template <class U>
  friend class Handle;
  T* ptr_ = nullptr;
  std::weak_ptr<const bool> life_;
};

}  // namespace engine
