/*
 * Holds either the callable itself or a pointer to a heap copy in one fixed buffer, and reaches it
 * through a table of call, move and destroy functions picked for its type at construction. The
 * table pointer is also the empty flag: null means that the buffer holds nothing.
 */
#pragma once
// A move-only void() callable that keeps a small one in place: a timer's lambda of a handle
// or two is stored without the heap, where std::function keeps only 16 bytes inline. A
// larger callable goes to the heap, as std::function's would.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class Callback {
 public:
  static constexpr std::size_t kInlineBytes = 48;

  Callback() = default;
  Callback(std::nullptr_t) {}
  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, Callback> && std::is_invocable_r_v<void, D&>>>
  Callback(F&& f) {
    // A null function pointer or an empty std::function makes an empty Callback, so the bool test
    // stays meaningful.
    if constexpr (std::is_pointer_v<D> || std::is_same_v<D, std::function<void()>>)
      if (!f) return;
    if constexpr (kFits<D>) {
      ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
      ops_ = &kInlineOps<D>;
    } else {
      *reinterpret_cast<D**>(storage_) = new D(std::forward<F>(f));
      ops_ = &kHeapOps<D>;
    }
  }
  Callback(Callback&& o) noexcept { Take(o); }
  Callback& operator=(Callback&& o) noexcept {
    if (this != &o) {
      Reset();
      Take(o);
    }
    return *this;
  }
  Callback& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  Callback(const Callback&) = delete;
  Callback& operator=(const Callback&) = delete;
  ~Callback() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  // Must not be called while empty: ops_ is null then.
  void operator()() { ops_->call(storage_); }

 private:
  struct Ops {
    void (*call)(void*);
    void (*move)(void* from, void* to);  // and destroys `from`
    void (*destroy)(void*);
  };
  // The nothrow move is required because moving a Callback is noexcept; a type that may throw goes
  // to the heap, where only its pointer moves.
  template <class D>
  static constexpr bool kFits = sizeof(D) <= kInlineBytes && alignof(D) <= alignof(std::max_align_t) &&
                                std::is_nothrow_move_constructible_v<D>;
  template <class D>
  static constexpr Ops kInlineOps{
      [](void* s) { (*static_cast<D*>(s))(); },
      [](void* from, void* to) {
        ::new (to) D(std::move(*static_cast<D*>(from)));
        static_cast<D*>(from)->~D();
      },
      [](void* s) { static_cast<D*>(s)->~D(); }};
  template <class D>
  static constexpr Ops kHeapOps{
      [](void* s) { (**static_cast<D**>(s))(); },
      [](void* from, void* to) { *static_cast<D**>(to) = *static_cast<D**>(from); },
      [](void* s) { delete *static_cast<D**>(s); }};

  // This object must be empty on entry, or its old callable would leak. The source is left empty,
  // so its destructor does not destroy the callable again.
  void Take(Callback& o) noexcept {
    if (!o.ops_) return;
    o.ops_->move(o.storage_, storage_);
    ops_ = o.ops_;
    o.ops_ = nullptr;
  }
  void Reset() {
    if (!ops_) return;
    const Ops* ops = ops_;
    // Cleared first, so a destructor that reaches back to this Callback finds it empty.
    ops_ = nullptr;
    ops->destroy(storage_);
  }

  alignas(std::max_align_t) unsigned char storage_[kInlineBytes];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
