// HTTP in a browser: emscripten's fetch. Answers arrive from the browser's event loop
// between frames. The browser follows redirects itself, so a 3xx answer is seen as where it
// led. The browser keeps the body until the answer is complete, so one that goes on past the
// limit is ended unread: its status stands, its body is empty and marked truncated.
#include <emscripten.h>
#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/web/fetch_transport.hpp"

namespace engine {

namespace {

class FetchTransport;

struct Request {
  FetchTransport* transport;
  HttpPostRequest post;
  std::vector<std::string> headerText;  // name, value, name, value...
  std::vector<const char*> headers;     // pointers into headerText, null-ended
  std::function<void(HttpPostResult)> finished;
  double started = 0;
  bool cut = false;  // ended past the body limit
  long cutStatus = 0;
};

// Transports still alive: an answer for one that is gone is dropped.
std::vector<FetchTransport*>& Live() {
  static std::vector<FetchTransport*> live;
  return live;
}

void Finish(emscripten_fetch_t* fetch, bool transferred) {
  std::unique_ptr<Request> request(static_cast<Request*>(fetch->userData));
  HttpPostResult out;
  if (request->cut) {
    out.status = request->cutStatus;
    out.truncated = true;
  } else {
    out.status = fetch->status;
    if (fetch->numBytes > 0) out.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    const double seconds = (emscripten_get_now() - request->started) / 1000.0;
    if (out.status < 400 && (!transferred || out.status == 0)) {
      out.status = 0;
      out.failure = seconds >= static_cast<double>(HttpTransport::kTimeoutSeconds) - 0.5
                        ? fmt::format("no answer within {} s", HttpTransport::kTimeoutSeconds)
                        : std::string("the browser could not reach the server");
    }
    // Closing here; a cut request is being closed by its progress handler already.
    emscripten_fetch_close(fetch);
  }
  const auto& live = Live();
  if (std::find(live.begin(), live.end(), request->transport) == live.end()) return;
  request->finished(std::move(out));
}

void OnSuccess(emscripten_fetch_t* fetch) { Finish(fetch, true); }
void OnError(emscripten_fetch_t* fetch) { Finish(fetch, false); }

void OnProgress(emscripten_fetch_t* fetch) {
  auto* request = static_cast<Request*>(fetch->userData);
  if (request->cut || fetch->dataOffset + fetch->numBytes <= request->post.bodyLimit) return;
  request->cut = true;
  request->cutStatus = fetch->status;
  emscripten_fetch_close(fetch);  // aborts the transfer and calls OnError
}

class FetchTransport final : public HttpTransport {
 public:
  FetchTransport() { Live().push_back(this); }
  // Requests still out keep their memory until the browser answers; then they are dropped.
  ~FetchTransport() override { std::erase(Live(), this); }

  void Post(HttpPostRequest post, std::function<void(HttpPostResult)> finished) override {
    auto* request = new Request{this, std::move(post), {}, {}, std::move(finished), emscripten_get_now()};
    for (auto& [k, v] : request->post.headers) {
      request->headerText.push_back(k);
      request->headerText.push_back(v);
    }
    for (const std::string& h : request->headerText) request->headers.push_back(h.c_str());
    request->headers.push_back(nullptr);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::snprintf(attr.requestMethod, sizeof(attr.requestMethod), "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.requestData = request->post.body.data();
    attr.requestDataSize = request->post.body.size();
    attr.requestHeaders = request->headers.data();
    attr.timeoutMSecs = static_cast<unsigned long>(kTimeoutSeconds * 1000);
    attr.userData = request;
    attr.onsuccess = &OnSuccess;
    attr.onerror = &OnError;
    attr.onprogress = &OnProgress;
    emscripten_fetch(&attr, request->post.url.c_str());
  }
};

}  // namespace

std::unique_ptr<HttpTransport> MakeFetchTransport() { return std::make_unique<FetchTransport>(); }

}  // namespace engine
