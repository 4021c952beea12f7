#pragma once
// HTTP POST, with each outcome handed back to the main thread in the frame loop's input
// phase. The desktop sends on worker threads with libcurl, the browser with fetch.
//
// What counts as a failure: a transport error (no connection, bad address, TLS), an HTTP
// status of 400 or above, or no complete answer within 30 seconds. Redirects are not
// followed: a 3xx answer is a success with whatever body it carries. Anything else
// delivers the response body as text.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.hpp"

namespace NookFramework {

struct HttpResponse {
  bool ok = false;
  long status = 0;     // 0 when the server never answered
  std::string body;    // the answer's body (also on an HTTP error status)
  std::string error;   // what went wrong, when not ok
};

class HttpClient : public engine::Service {
 public:
  static constexpr long kTimeoutSeconds = 30;

  explicit HttpClient(engine::Engine& engine);
  ~HttpClient() override;

  static HttpClient& Get() { return engine::Engine::Get().GetService<HttpClient>(); }

  // Starts a POST of `body` to `url`; `done` runs on the main thread in a later frame.
  void Post(std::string url, std::string body, std::map<std::string, std::string> headers,
            std::function<void(const HttpResponse&)> done);

  std::size_t inFlight() const;
  // Runs the callbacks of finished requests (the frame loop does this each frame).
  void Deliver();

 struct Request;
  // The browser's fetch hands each answer back here.
  void Finished(Request* request, HttpResponse response);

 private:
  static HttpResponse Perform(const Request& request, const std::atomic<bool>& abort);

  engine::Engine& engine_;
  int systemId_ = 0;
  std::atomic<bool> abort_{false};
  mutable std::mutex mutex_;
  std::vector<std::thread> workers_;
  std::vector<std::pair<std::function<void(const HttpResponse&)>, HttpResponse>> finished_;
  std::size_t inFlight_ = 0;
};

}  // namespace NookFramework
