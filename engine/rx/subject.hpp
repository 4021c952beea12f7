/*
 * Passes values from a source to its subscribers through plain callbacks. A Subject keeps its
 * subscribers in a shared core, and the handles it gives out reach that core only through weak
 * pointers. An operator does nothing until it is subscribed to; it then subscribes to its source
 * with an observer wrapped around the caller's, so subscriptions run up the chain and values run
 * back down it. Operators that must remember something between items allocate that state per
 * subscription, so two subscribers to one chain do not share it. Delays and timers go through the
 * scheduler set with SetScaledScheduler.
 */
#pragma once
// Hot multicast subjects and composable observables. Delivery is synchronous; there is no
// replay; subscribers added during a delivery first hear the next one.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/call_scope.hpp"
#include "engine/rx/disposable.hpp"

namespace engine::rx {

// The empty value of plain streams.
struct Unit {
  bool operator==(const Unit&) const { return true; }
};

// Either callback is a std::function, and completed may be left empty: whoever signals the end
// tests it first.
template <class T>
struct Observer {
  std::function<void(const T&)> next;
  std::function<void()> completed;
};

namespace detail {
template <class T>
struct SubjectCore {
  struct Entry {
    Observer<T> observer;
    bool alive = true;
  };
  // Entries are held by pointer so that their addresses stay put when a callback subscribes and
  // the vector grows in the middle of a delivery.
  std::vector<std::shared_ptr<Entry>> entries;
  // Counts nested OnNext calls on this core, not on other subjects.
  int depth = 0;
  bool needsCompaction = false;
  bool completed = false;

  // Dead entries go only when no delivery is walking the list by index. If a callback sends again
  // (depth 2) and a subscriber is disposed there, the inner call comes back to depth 1 and leaves
  // the entry; the outer one reaches 0 and erases it.
  void Compact() {
    if (depth > 0 || !needsCompaction) return;
    std::erase_if(entries, [](const auto& e) { return !e->alive; });
    needsCompaction = false;
  }
};
}  // namespace detail

template <class T>
class Observable;

template <class T>
class Subject {
 public:
  Subject() : core_(std::make_shared<detail::SubjectCore<T>>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& value) const {
    auto& core = *core_;
    if (core.completed) return;
    CallScope call;
    auto keep = core_;  // a subscriber may destroy the subject's owner
    // The count is taken before the first callback, so a subscriber added by a callback sits at
    // index n or later and is not visited in this round.
    const std::size_t n = core.entries.size();
    ++core.depth;
    for (std::size_t i = 0; i < n; ++i) {
      auto* e = core.entries[i].get();
      // Tested at each entry's turn, so one disposed by an earlier callback of this same delivery
      // hears nothing.
      if (e->alive && e->observer.next) e->observer.next(value);
    }
    --core.depth;
    core.Compact();
  }
  void OnCompleted() const {
    auto& core = *core_;
    if (core.completed) return;
    // Set before any callback runs, so a callback that calls OnNext or OnCompleted on this subject
    // returns at once.
    core.completed = true;
    CallScope call;
    auto keep = core_;
    // This walk does not raise depth, so a disposal in a callback may compact the core's list
    // immediately. The copy keeps the walk and the observers intact.
    auto entries = core.entries;
    for (auto& e : entries)
      if (e->alive && e->observer.completed) e->observer.completed();
    core.entries.clear();
  }

  Disposable Subscribe(Observer<T> observer) const { return Attach(core_, std::move(observer)); }
  Disposable Subscribe(std::function<void(const T&)> next, std::function<void()> completed = nullptr) const {
    return Subscribe(Observer<T>{std::move(next), std::move(completed)});
  }

  // Looks at the alive flags, not the list's size, because entries disposed during a delivery stay
  // listed until it ends.
  bool HasObservers() const {
    for (auto& e : core_->entries)
      if (e->alive) return true;
    return false;
  }
  std::size_t observerCount() const {
    std::size_t n = 0;
    for (auto& e : core_->entries) n += e->alive ? 1 : 0;
    return n;
  }

  Observable<T> AsObservable() const;

 private:
  // Takes the core, not the subject, so that AsObservable can subscribe without a pointer to the
  // Subject.
  static Disposable Attach(const std::shared_ptr<detail::SubjectCore<T>>& core, Observer<T> observer) {
    auto entry = std::make_shared<typename detail::SubjectCore<T>::Entry>();
    entry->observer = std::move(observer);
    core->entries.push_back(entry);
    // Weak pointers, so a kept handle extends the life of neither the subject nor the observer's
    // captures. Disposing after either is gone does nothing.
    std::weak_ptr<detail::SubjectCore<T>> weakCore = core;
    std::weak_ptr<typename detail::SubjectCore<T>::Entry> weakEntry = entry;
    return Disposable::Create([weakCore, weakEntry] {
      auto e = weakEntry.lock();
      if (!e) return;
      // The observer itself is freed at compaction: it may be the one running now.
      e->alive = false;
      if (auto c = weakCore.lock()) {
        c->needsCompaction = true;
        // Outside a delivery this erases the entry now. The local pointer e still holds it, so the
        // observer's captures are destroyed after the list is whole again.
        c->Compact();
      }
    });
  }
  std::shared_ptr<detail::SubjectCore<T>> core_;
};

// Schedules `fn` after `seconds` of scaled game time on the frame loop (never inside the
// call), through the scheduler the frame loop installed; the timed operators use it.
Disposable ScheduleScaled(double seconds, std::function<void()> fn);
using ScaledScheduler = Disposable (*)(double seconds, std::function<void()> fn);
void SetScaledScheduler(ScaledScheduler scheduler);

// A cold description of a stream: subscribing runs `subscribe` with the observer.
template <class T>
class Observable {
 public:
  using SubscribeFn = std::function<Disposable(Observer<T>)>;
  Observable() = default;
  explicit Observable(SubscribeFn fn) : subscribe_(std::move(fn)) {}

  Disposable Subscribe(Observer<T> observer) const {
    // A default-made Observable has no function to call; subscribing gives an empty handle and
    // neither callback ever runs.
    if (!subscribe_) return Disposable();
    return subscribe_(std::move(observer));
  }
  Disposable Subscribe(std::function<void(const T&)> next, std::function<void()> completed = nullptr) const {
    return Subscribe(Observer<T>{std::move(next), std::move(completed)});
  }
  explicit operator bool() const { return static_cast<bool>(subscribe_); }

  Observable<T> where(std::function<bool(const T&)> pred) const {
    // A copy, not a pointer to this, so a chain built from temporaries still works when it is
    // subscribed to later.
    auto src = *this;
    return Observable<T>([src, pred](Observer<T> o) {
      return src.Subscribe(Observer<T>{[o, pred](const T& v) {
                                         if (pred(v)) o.next(v);
                                       },
                                       o.completed});
    });
  }

  // The item type is the decayed result of fn, so a function returning const int& gives an
  // Observable<int>. A result returned by value lives only for the next call.
  template <class F>
  auto select(F fn) const -> Observable<std::decay_t<decltype(fn(std::declval<const T&>()))>> {
    using U = std::decay_t<decltype(fn(std::declval<const T&>()))>;
    auto src = *this;
    return Observable<U>([src, fn](Observer<U> o) {
      return src.Subscribe(Observer<T>{[o, fn](const T& v) { o.next(fn(v)); }, o.completed});
    });
  }

  // The first item (or first matching item), then completion.
  Observable<T> first(std::function<bool(const T&)> pred = nullptr) const {
    auto src = *this;
    return Observable<T>([src, pred](Observer<T> o) {
      auto state = std::make_shared<TakeState>();
      Disposable upstream = src.Subscribe(Observer<T>{[o, pred, state](const T& v) {
                                                        if (state->done || (pred && !pred(v))) return;
                                                        // Marked and unsubscribed before the item goes out,
                                                        // so an item sent from inside o.next is ignored.
                                                        // With a predicate v > 2 and items 1, 3, 5, only 3
                                                        // is passed on, followed by completion.
                                                        state->done = true;
                                                        state->upstream.Dispose();
                                                        o.next(v);
                                                        if (o.completed) o.completed();
                                                      },
                                                      [o, state] {
                                                        // A source that ends without a match still completes
                                                        // the stream, with no item.
                                                        if (state->done) return;
                                                        state->done = true;
                                                        if (o.completed) o.completed();
                                                      }});
      state->upstream = upstream;
      // A source that emits while being subscribed to runs the callback before state->upstream is
      // assigned, so the Dispose there had nothing to end; this one does it.
      if (state->done) upstream.Dispose();
      return Disposable::Create([state] {
        state->done = true;
        state->upstream.Dispose();
      });
    });
  }

  // Items until `other` first emits; then completion.
  template <class U>
  Observable<T> take_until(const Observable<U>& other) const {
    auto src = *this;
    return Observable<T>([src, other](Observer<T> o) {
      auto state = std::make_shared<PairState>();
      // Shared by both ways of ending, the other stream's first item and the source's completion;
      // done lets only the first of them complete the observer.
      auto finish = [state, o] {
        if (state->done) return;
        state->done = true;
        state->a.Dispose();
        state->b.Dispose();
        if (o.completed) o.completed();
      };
      // Subscribed before the source: when both are the same subject, the item that ends the
      // stream is not delivered. The empty completed means that the other stream merely ending
      // changes nothing.
      state->b = other.Subscribe(Observer<U>{[finish](const U&) { finish(); }, nullptr});
      if (state->done) return Disposable();
      state->a = src.Subscribe(Observer<T>{[o, state](const T& v) {
                                             if (!state->done) o.next(v);
                                           },
                                           finish});
      // The source may have completed inside Subscribe, before its handle was stored.
      if (state->done) state->a.Dispose();
      return Disposable::Create([state] {
        // Set first, so that a later finish cannot report completion to a subscriber who has left.
        state->done = true;
        state->a.Dispose();
        state->b.Dispose();
      });
    });
  }

  // Items once `other` has emitted.
  template <class U>
  Observable<T> skip_until(const Observable<U>& other) const {
    auto src = *this;
    return Observable<T>([src, other](Observer<T> o) {
      auto state = std::make_shared<PairState>();
      // Subscribed before the source: when both are the same subject, the item that opens the gate
      // also passes through it. If the other stream ends without an item, the gate stays shut.
      state->b = other.Subscribe(Observer<U>{[state](const U&) {
                                               state->open = true;
                                               state->b.Dispose();
                                             },
                                             nullptr});
      if (state->open) state->b.Dispose();
      // Completion is handed on directly, so a source that ends before the gate opens still
      // completes the stream.
      state->a = src.Subscribe(Observer<T>{[o, state](const T& v) {
                                             if (state->open) o.next(v);
                                           },
                                           o.completed});
      return Disposable::Create([state] {
        state->a.Dispose();
        state->b.Dispose();
      });
    });
  }

  // Each item after `seconds` of scaled game time.
  Observable<T> delay(double seconds) const {
    auto src = *this;
    return Observable<T>([src, seconds](Observer<T> o) {
      auto pending = std::make_shared<CompositeDisposable>();
      Disposable upstream = src.Subscribe(Observer<T>{[o, seconds, pending](const T& v) {
                                                        // The item is copied into the timer's callback,
                                                        // since the reference is good only during this call.
                                                        // With 0.5 seconds, items sent at 1.0 and 1.2 fall
                                                        // due at 1.5 and 1.7.
                                                        pending->Add(ScheduleScaled(seconds, [o, v] { o.next(v); }));
                                                      },
                                                      [o, seconds, pending] {
                                                        if (o.completed) pending->Add(ScheduleScaled(seconds, o.completed));
                                                      }});
      return Disposable::Create([upstream, pending] {
        // The source is cut off first, then the items still waiting are cancelled.
        upstream.Dispose();
        pending->Dispose();
      });
    });
  }

  Observable<Unit> as_unit() const {
    return select([](const T&) { return Unit{}; });
  }

 private:
  struct TakeState {
    bool done = false;
    Disposable upstream;
  };
  struct PairState {
    bool done = false;
    bool open = false;
    Disposable a, b;
  };
  SubscribeFn subscribe_;
};

template <class T>
Observable<T> Subject<T>::AsObservable() const {
  // Held weakly, so the stream does not keep the subject's core alive; subscribing once it is gone
  // gives an empty handle.
  std::weak_ptr<detail::SubjectCore<T>> weak = core_;
  return Observable<T>([weak](Observer<T> o) -> Disposable {
    auto core = weak.lock();
    if (!core) return Disposable();
    return Attach(core, std::move(o));
  });
}

// Items of all the sources, as they come.
template <class T>
Observable<T> merge(std::vector<Observable<T>> sources) {
  return Observable<T>([sources](Observer<T> o) {
    auto all = std::make_shared<CompositeDisposable>();
    // The sources' completions are dropped, so the merged stream never completes by itself. A
    // source listed twice delivers each item twice.
    for (auto& s : sources) all->Add(s.Subscribe(Observer<T>{o.next, nullptr}));
    return Disposable::Create([all] { all->Dispose(); });
  });
}
template <class T, class... Rest>
Observable<T> merge(const Observable<T>& a, const Rest&... rest) {
  return merge(std::vector<Observable<T>>{a, rest...});
}

// One Unit after `seconds` of scaled game time, then completion; zero means the next frame.
inline Observable<Unit> timer(double seconds) {
  return Observable<Unit>([seconds](Observer<Unit> o) {
    return ScheduleScaled(seconds, [o] {
      if (o.next) o.next(Unit{});
      if (o.completed) o.completed();
    });
  });
}

}  // namespace engine::rx
