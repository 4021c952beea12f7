#pragma once
// How the bytes of an HTTP POST travel: libcurl on the desktop, fetch in a browser (the
// backend modules, engine/desktop and engine/web). What counts as success, and what the
// messages say, is the caller's.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

struct HttpPostRequest {
  std::string url;
  std::string body;
  std::map<std::string, std::string> headers;
  // Bytes of the answer's body kept; past them the transfer is ended.
  std::size_t bodyLimit = 0;
};

struct HttpPostResult {
  long status = 0;         // 0 when no answer came
  std::string body;        // at most the request's bodyLimit bytes
  bool truncated = false;  // the body went on past the limit and the transfer was ended there
  std::string failure;     // what kept the answer from coming (no connection, time-out); empty when one came
};

class HttpTransport {
 public:
  // Longest wait for a complete answer.
  static constexpr long kTimeoutSeconds = 30;

  virtual ~HttpTransport() = default;
  // Starts a POST. `finished` runs once, on any thread, unless the transport goes first:
  // destroying it ends what is in flight and drops those answers.
  virtual void Post(HttpPostRequest request, std::function<void(HttpPostResult)> finished) = 0;
};

// The transport of this build, made by its backend module.
std::unique_ptr<HttpTransport> MakeHttpTransport();

}  // namespace engine
