#pragma once
// HTTP POST, with each outcome handed back to the main thread in the frame loop's input
// phase. The bytes travel by the build's transport (engine/core/http_transport.hpp).
//
// What counts as a failure: an address that is not http:// or https://, a transport error
// (no connection, bad address, TLS), an HTTP status of 400 or above, or no complete answer
// within 30 seconds. Redirects are not followed on the desktop: a 3xx answer is a success
// with whatever body it carries (the browser follows them itself). Anything else delivers
// the response body as text, at most kBodyLimit bytes of it: past that the transfer is
// ended and the response says it was truncated.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/http_transport.hpp"

namespace NookFramework {

struct HttpResponse {
  bool ok = false;
  long status = 0;         // 0 when the server never answered
  std::string body;        // the answer's body (also on an HTTP error status)
  bool truncated = false;  // the body went on past kBodyLimit; the transfer was ended there
  std::string error;       // what went wrong, when not ok
};

class HttpClient : public engine::Service {
 public:
  static constexpr long kTimeoutSeconds = engine::HttpTransport::kTimeoutSeconds;
  // Nothing the game posts to answers with more than a short text.
  static constexpr std::size_t kBodyLimit = 64 * 1024;

  explicit HttpClient(engine::Engine& engine);
  ~HttpClient() override;

  static HttpClient& Get() { return engine::Engine::Get().GetService<HttpClient>(); }

  // Starts a POST of `body` to `url`; `done` runs on the main thread in a later frame.
  void Post(std::string url, std::string body, std::map<std::string, std::string> headers,
            std::function<void(const HttpResponse&)> done);

  std::size_t inFlight() const;
  // Runs the callbacks of finished requests (the frame loop does this each frame).
  void Deliver();

 private:
  using Done = std::function<void(const HttpResponse&)>;
  void Finish(Done done, HttpResponse response);

  engine::Engine& engine_;
  int systemId_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::pair<Done, HttpResponse>> finished_;
  std::size_t inFlight_ = 0;
  std::unique_ptr<engine::HttpTransport> transport_;
};

}  // namespace NookFramework
