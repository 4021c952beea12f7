#pragma once
// Network requests whose outcome arrives as a stream: create the operation, subscribe,
// call Process(). Subscribers run on the main thread, in the frame loop.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/disposable.hpp"

namespace NookFramework {

// Why a request failed, in words fit for a log line.
struct NetworkError {
  std::string message;
  long status = 0;  // the HTTP status when the server answered, else 0
};

template <class T>
struct NetworkObserver {
  std::function<void(const T&)> next;
  std::function<void(const NetworkError&)> error;
  std::function<void()> completed;
};

// A hot subject with an error channel: after an error or completion it delivers nothing.
template <class T>
class RequestSubject {
 public:
  engine::rx::Disposable Subscribe(NetworkObserver<T> observer) {
    auto entry = std::make_shared<Entry>(Entry{std::move(observer), true});
    entries_.push_back(entry);
    std::weak_ptr<Entry> weak = entry;
    return engine::rx::Disposable::Create([weak] {
      if (auto e = weak.lock()) e->alive = false;
    });
  }
  void OnNext(const T& value) {
    if (stopped_) return;
    for (auto& e : Snapshot())
      if (e->alive && e->observer.next) e->observer.next(value);
  }
  void OnError(const NetworkError& error) {
    if (stopped_) return;
    stopped_ = true;
    for (auto& e : Snapshot())
      if (e->alive && e->observer.error) e->observer.error(error);
  }
  void OnCompleted() {
    if (stopped_) return;
    stopped_ = true;
    for (auto& e : Snapshot())
      if (e->alive && e->observer.completed) e->observer.completed();
  }
  void Dispose() {
    stopped_ = true;
    entries_.clear();
  }

 private:
  struct Entry {
    NetworkObserver<T> observer;
    bool alive;
  };
  std::vector<std::shared_ptr<Entry>> Snapshot() {
    std::erase_if(entries_, [](const auto& e) { return !e->alive; });
    return entries_;
  }
  std::vector<std::shared_ptr<Entry>> entries_;
  bool stopped_ = false;
};

template <class T>
class NetworkOperation {
 public:
  NetworkOperation() : requestSubject_(std::make_shared<RequestSubject<T>>()) {}
  virtual ~NetworkOperation() = default;
  NetworkOperation(const NetworkOperation&) = delete;
  NetworkOperation& operator=(const NetworkOperation&) = delete;

  virtual void Process() = 0;

  engine::rx::Disposable Subscribe(NetworkObserver<T> observer) {
    if (!requestSubject_) return engine::rx::Disposable();
    return requestSubject_->Subscribe(std::move(observer));
  }
  engine::rx::Disposable Subscribe(std::function<void(const T&)> next,
                                   std::function<void(const NetworkError&)> error = nullptr,
                                   std::function<void()> completed = nullptr) {
    return Subscribe(NetworkObserver<T>{std::move(next), std::move(error), std::move(completed)});
  }

  void Dispose() {
    if (requestSubject_) requestSubject_->Dispose();
    requestSubject_.reset();
  }

 protected:
  void RaiseOnSuccess(const T& data) {
    if (!requestSubject_) return;
    auto keep = requestSubject_;
    keep->OnNext(data);
    keep->OnCompleted();
  }
  // The completion after an error has no effect: nothing follows an error.
  void RaiseOnFail(const NetworkError& error) {
    if (!requestSubject_) return;
    auto keep = requestSubject_;
    keep->OnError(error);
    keep->OnCompleted();
  }
  void RaiseOnNext(const T& data) {
    if (requestSubject_) {
      auto keep = requestSubject_;
      keep->OnNext(data);
    }
  }
  // Outcomes of requests in flight reach the subject through this weak link, so a
  // disposed or destroyed operation simply hears nothing.
  std::weak_ptr<RequestSubject<T>> weakSubject() const { return requestSubject_; }

 private:
  std::shared_ptr<RequestSubject<T>> requestSubject_;
};

}  // namespace NookFramework
