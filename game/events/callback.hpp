#pragma once
// A callback with an identity: two callbacks are the same when they call the same function
// on the same target, so an event can ignore a second registration and remove the first.
#include <functional>
#include <type_traits>
#include <utility>

namespace Relayworks {

namespace detail {
template <auto Method>
inline char methodId = 0;
template <class F>
inline char functorId = 0;
}  // namespace detail

template <class... A>
class Callback {
 public:
  // A member function on its target: `Callback<>::Bind<&Door::Open>(door)`.
  template <auto Method, class C>
  static Callback Bind(C* target) {
    return Callback(target, &detail::methodId<Method>, [target](A... a) { (target->*Method)(a...); });
  }
  // A free function; its address is its identity.
  explicit Callback(void (*fn)(A...)) : target_(nullptr), id_(reinterpret_cast<const void*>(fn)), fn_(fn) {}
  // A function object on a target; the object's type is the function's identity, so one
  // lambda expression registered twice for the same target counts once.
  template <class F>
    requires(std::is_invocable_v<F&, A...> && !std::is_same_v<std::decay_t<F>, Callback>)
  Callback(const void* target, F&& fn)
      : target_(target), id_(&detail::functorId<std::decay_t<F>>), fn_(std::forward<F>(fn)) {}

  void operator()(A... a) const { fn_(a...); }
  bool operator==(const Callback& o) const { return target_ == o.target_ && id_ == o.id_; }

 private:
  Callback(const void* target, const void* id, std::function<void(A...)> fn)
      : target_(target), id_(id), fn_(std::move(fn)) {}
  const void* target_;
  const void* id_;
  std::function<void(A...)> fn_;
};

using Action = Callback<>;

}  // namespace Relayworks
