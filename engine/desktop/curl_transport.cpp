#include "game/services/http_client.hpp"

#include <curl/curl.h>
#include <dlfcn.h>
#include <fmt/format.h>

#include <type_traits>

#include "game/services/http_rules.hpp"

namespace NookFramework {

struct HttpClient::Request {
  std::string url;
  std::string body;
  std::map<std::string, std::string> headers;
};

namespace {

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

int CheckAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// libcurl and the thirty libraries it pulls in are opened on the first POST, so that runs
// that never post (tools, tests, most games) never load them.
struct CurlLibrary {
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_perform) easy_perform = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_slist_append) slist_append = nullptr;
  decltype(&::curl_slist_free_all) slist_free_all = nullptr;
  std::string error;
};

const CurlLibrary& Curl() {
  static const CurlLibrary lib = [] {
    constexpr const char* kLibrary = "libcurl.so.4";
    CurlLibrary l;
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      l.error = fmt::format("cannot load {}: {}", kLibrary, why ? why : "unknown reason");
      return l;
    }
    bool complete = true;
    auto resolve = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
      if (!fn && complete) {
        l.error = fmt::format("{} has no {}", kLibrary, name);
        complete = false;
      }
    };
    resolve(l.global_init, "curl_global_init");
    resolve(l.easy_init, "curl_easy_init");
    resolve(l.easy_setopt, "curl_easy_setopt");
    resolve(l.easy_perform, "curl_easy_perform");
    resolve(l.easy_getinfo, "curl_easy_getinfo");
    resolve(l.easy_strerror, "curl_easy_strerror");
    resolve(l.easy_cleanup, "curl_easy_cleanup");
    resolve(l.slist_append, "curl_slist_append");
    resolve(l.slist_free_all, "curl_slist_free_all");
    if (complete) l.global_init(CURL_GLOBAL_DEFAULT);
    else l.easy_init = nullptr;  // marks the library unusable
    return l;
  }();
  return lib;
}

}  // namespace

HttpClient::HttpClient(engine::Engine& engine) : engine_(engine) {
  systemId_ = engine_.AddSystem(engine::Phase::Input, -100, [this] { Deliver(); });
}

HttpClient::~HttpClient() {
  abort_ = true;
  for (auto& w : workers_)
    if (w.joinable()) w.join();
  engine_.RemoveSystem(systemId_);
}

HttpResponse HttpClient::Perform(const Request& request, const std::atomic<bool>& abort) {
  HttpResponse out;
  const std::string shown = UrlForLog(request.url);
  if (std::string problem = CheckPostUrl(request.url); !problem.empty()) {
    out.error = fmt::format("POST {}: {}", shown, problem);
    return out;
  }
  const CurlLibrary& lib = Curl();
  if (!lib.easy_init) {
    out.error = fmt::format("POST {}: {}", shown, lib.error);
    return out;
  }
  CURL* curl = lib.easy_init();
  if (!curl) {
    out.error = fmt::format("POST {}: could not start an HTTP client", shown);
    return out;
  }
  curl_slist* headerList = nullptr;
  for (auto& [k, v] : WithContentType(request.headers))
    headerList = lib.slist_append(headerList, fmt::format("{}: {}", k, v).c_str());
  // No "Expect: 100-continue" round trip for larger bodies.
  headerList = lib.slist_append(headerList, "Expect:");
  lib.easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  lib.easy_setopt(curl, CURLOPT_POST, 1L);
  lib.easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
  lib.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  lib.easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
  lib.easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
  lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Only the web's own protocols, also after a redirect, and never an unchecked peer.
  lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  lib.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  lib.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
  lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
  lib.easy_setopt(curl, CURLOPT_WRITEDATA, &out.body);
  lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckAbort);
  lib.easy_setopt(curl, CURLOPT_XFERINFODATA, &abort);
  const CURLcode code = lib.easy_perform(curl);
  lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
  if (code == CURLE_OPERATION_TIMEDOUT) {
    out.error = fmt::format("POST {}: no answer within {} s", shown, kTimeoutSeconds);
  } else if (code != CURLE_OK) {
    // curl's own text may quote the whole address; its code's description does not.
    out.error = fmt::format("POST {}: {}", shown, lib.easy_strerror(code));
  } else if (out.status >= 400) {
    out.error = fmt::format("POST {}: the server answered with HTTP status {}", shown, out.status);
  } else {
    out.ok = true;
  }
  lib.slist_free_all(headerList);
  lib.easy_cleanup(curl);
  return out;
}

void HttpClient::Post(std::string url, std::string body, std::map<std::string, std::string> headers,
                      std::function<void(const HttpResponse&)> done) {
  auto request = std::make_shared<Request>(Request{std::move(url), std::move(body), std::move(headers)});
  std::lock_guard<std::mutex> lock(mutex_);
  ++inFlight_;
  workers_.emplace_back([this, request, done = std::move(done)]() mutable {
    HttpResponse response = Perform(*request, abort_);
    std::lock_guard<std::mutex> l(mutex_);
    finished_.emplace_back(std::move(done), std::move(response));
  });
}

std::size_t HttpClient::inFlight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return inFlight_;
}

void HttpClient::Deliver() {
  decltype(finished_) ready;
  std::vector<std::thread> idle;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (finished_.empty()) return;
    ready = std::move(finished_);
    finished_.clear();
    inFlight_ -= ready.size();
    // Every worker has handed over its answer and is about to end: reap the threads.
    if (inFlight_ == 0) idle.swap(workers_);
  }
  for (auto& w : idle)
    if (w.joinable()) w.join();
  for (auto& [done, response] : ready)
    if (done) done(response);
}

}  // namespace NookFramework
