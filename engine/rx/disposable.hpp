#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine::rx {

// The handle a subscription returns. Disposing it ends the subscription; disposing twice
// does nothing. Copies share one state.
class Disposable {
 public:
  // Something that keeps its entries' state itself (the engine's timers), so that a handle
  // on one is an index and a generation, made without allocating. An entry reads ended
  // once disposed or once it has run its course.
  class Table {
   public:
    virtual ~Table() = default;
    virtual void End(std::uint32_t index, std::uint32_t generation) = 0;
    virtual bool Ended(std::uint32_t index, std::uint32_t generation) const = 0;
  };

  Disposable() = default;
  static Disposable ForEntry(std::shared_ptr<Table> table, std::uint32_t index, std::uint32_t generation) {
    Disposable d;
    d.table_ = std::move(table);
    d.index_ = index;
    d.generation_ = generation;
    return d;
  }
  static Disposable Create(std::function<void()> onDispose) {
    Disposable d;
    d.state_ = std::make_shared<State>();
    d.state_->onDispose = std::move(onDispose);
    return d;
  }
  void Dispose() const {
    if (table_) {
      table_->End(index_, generation_);
      return;
    }
    if (!state_ || state_->disposed) return;
    state_->disposed = true;
    auto fn = std::move(state_->onDispose);
    state_->onDispose = nullptr;
    if (fn) fn();
  }
  bool disposed() const { return table_ ? table_->Ended(index_, generation_) : !state_ || state_->disposed; }
  explicit operator bool() const { return state_ != nullptr || table_ != nullptr; }

 private:
  struct State {
    std::function<void()> onDispose;
    bool disposed = false;
  };
  std::shared_ptr<State> state_;
  std::shared_ptr<Table> table_;
  std::uint32_t index_ = 0, generation_ = 0;
};

// Disposes everything added to it when it is disposed itself (or at once, afterwards).
// Like every handle, dropping it ends nothing.
class CompositeDisposable {
 public:
  void Add(Disposable d) {
    if (disposed_) {
      d.Dispose();
      return;
    }
    // Ended items go before the list grows: a holder that keeps a timer per event stays small.
    if (items_.size() == items_.capacity())
      std::erase_if(items_, [](const Disposable& item) { return item.disposed(); });
    items_.push_back(std::move(d));
  }
  void Dispose() {
    disposed_ = true;
    auto items = std::move(items_);
    items_.clear();
    for (auto& d : items) d.Dispose();
  }
  void Clear() {
    auto items = std::move(items_);
    items_.clear();
    for (auto& d : items) d.Dispose();
  }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<Disposable> items_;
  bool disposed_ = false;
};

}  // namespace engine::rx
