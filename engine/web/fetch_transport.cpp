// The browser's HTTP POST: emscripten's fetch, with the desktop client's rules for what
// counts as a failure. Answers arrive from the browser's event loop between frames and
// wait for the next input phase, as the desktop's worker threads' answers do. The browser
// follows redirects itself, so a 3xx answer is seen as where it led.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

#include "game/services/http_client.hpp"

namespace NookFramework {

struct HttpClient::Request {
  HttpClient* client;
  std::string url;
  std::string body;
  std::vector<std::string> headerText;  // name, value, name, value...
  std::vector<const char*> headers;     // pointers into headerText, null-ended
  std::function<void(const HttpResponse&)> done;
  double started = 0;
};

namespace {

// Clients still alive: an answer for one that is gone is dropped.
std::vector<HttpClient*>& Live() {
  static std::vector<HttpClient*> live;
  return live;
}

void Finish(emscripten_fetch_t* fetch, bool transferred) {
  auto* request = static_cast<HttpClient::Request*>(fetch->userData);
  HttpResponse out;
  out.status = fetch->status;
  if (fetch->numBytes > 0) out.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  const double seconds = (emscripten_get_now() - request->started) / 1000.0;
  if (out.status >= 400) {
    out.error = fmt::format("POST {}: the server answered with HTTP status {}", request->url, out.status);
  } else if (!transferred || out.status == 0) {
    out.status = 0;
    out.error = seconds >= static_cast<double>(HttpClient::kTimeoutSeconds) - 0.5
                    ? fmt::format("POST {}: no answer within {} s", request->url, HttpClient::kTimeoutSeconds)
                    : fmt::format("POST {}: the browser could not reach the server", request->url);
  } else {
    out.ok = true;
  }
  emscripten_fetch_close(fetch);
  const auto& live = Live();
  if (std::find(live.begin(), live.end(), request->client) == live.end()) {
    delete request;
    return;
  }
  request->client->Finished(request, std::move(out));
}

void OnSuccess(emscripten_fetch_t* fetch) { Finish(fetch, true); }
void OnError(emscripten_fetch_t* fetch) { Finish(fetch, false); }

}  // namespace

HttpClient::HttpClient(engine::Engine& engine) : engine_(engine) {
  systemId_ = engine_.AddSystem(engine::Phase::Input, -100, [this] { Deliver(); });
  Live().push_back(this);
}

HttpClient::~HttpClient() {
  // Requests still out keep their memory until the browser answers; then they are dropped.
  std::erase(Live(), this);
  engine_.RemoveSystem(systemId_);
}

void HttpClient::Post(std::string url, std::string body, std::map<std::string, std::string> headers,
                      std::function<void(const HttpResponse&)> done) {
  auto* request = new Request{this, std::move(url), std::move(body), {}, {}, std::move(done), emscripten_get_now()};
  for (auto& [k, v] : headers) {
    request->headerText.push_back(k);
    request->headerText.push_back(v);
  }
  for (const std::string& h : request->headerText) request->headers.push_back(h.c_str());
  request->headers.push_back(nullptr);
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::snprintf(attr.requestMethod, sizeof(attr.requestMethod), "POST");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.requestData = request->body.data();
  attr.requestDataSize = request->body.size();
  attr.requestHeaders = request->headers.data();
  attr.timeoutMSecs = static_cast<unsigned long>(kTimeoutSeconds * 1000);
  attr.userData = request;
  attr.onsuccess = &OnSuccess;
  attr.onerror = &OnError;
  ++inFlight_;
  emscripten_fetch(&attr, request->url.c_str());
}

void HttpClient::Finished(Request* request, HttpResponse response) {
  std::unique_ptr<Request> owned(request);
  finished_.emplace_back(std::move(request->done), std::move(response));
}

std::size_t HttpClient::inFlight() const { return inFlight_; }

void HttpClient::Deliver() {
  if (finished_.empty()) return;
  decltype(finished_) ready = std::move(finished_);
  finished_.clear();
  inFlight_ -= ready.size();
  for (auto& [done, response] : ready)
    if (done) done(response);
}

}  // namespace NookFramework
#endif
