// HTTP on the desktop: libcurl, one worker thread per request, opened on the first POST so
// that runs that never post (tools, tests, most games) never load it.
#include <curl/curl.h>
#include <fmt/format.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/http_transport.hpp"
#include "engine/desktop/shared_library.hpp"

namespace engine {

namespace {

// Expanded twice, once to declare the pointers and once to bind them, so a function added here
// gets both.
#define SNEAKLING_CURL_FUNCTIONS(X)                                                               \
  X(curl_global_init) X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_perform) X(curl_easy_getinfo) \
  X(curl_easy_strerror) X(curl_easy_cleanup) X(curl_slist_append) X(curl_slist_free_all)

// The pointers may be called only while error is empty.
struct CurlLibrary {
#define SNEAKLING_CURL_POINTER(name) decltype(&::name) name = nullptr;
  SNEAKLING_CURL_FUNCTIONS(SNEAKLING_CURL_POINTER)
#undef SNEAKLING_CURL_POINTER
  std::string error;
};

// Workers can arrive here together; a local static is initialised once and the others wait. A
// failed load is kept too, so later requests report the same error without another try.
const CurlLibrary& Curl() {
  static const CurlLibrary lib = [] {
    CurlLibrary l;
    SharedLibrary shared("libcurl.so.4", "libcurl 7.85 or later");
#define SNEAKLING_CURL_BIND(name) shared.Bind(l.name, #name);
    SNEAKLING_CURL_FUNCTIONS(SNEAKLING_CURL_BIND)
#undef SNEAKLING_CURL_BIND
    l.error = shared.error();
    // Global setup belongs in this one-time block, ahead of any easy handle, and is skipped when
    // the pointers may be null.
    if (l.error.empty()) l.curl_global_init(CURL_GLOBAL_DEFAULT);
    return l;
  }();
  return lib;
}

// The body up to the limit; one byte past it and the transfer ends (curl stops at a write
// callback that takes less than it was given).
struct Sink {
  std::string* body;
  std::size_t limit;
  bool truncated = false;
};

// With a limit of 10 and 8 bytes held, a chunk of 5 adds 2, sets truncated and returns 0, which
// ends the transfer. A body of exactly the limit is not truncated. The stored size never passes
// the limit, so the subtraction cannot wrap.
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t n = size * count;
  const std::size_t room = sink->limit - sink->body->size();
  if (n > room) {
    sink->body->append(data, room);
    sink->truncated = true;
    return 0;
  }
  sink->body->append(data, n);
  return n;
}

// A nonzero return makes curl give up the transfer.
int CheckAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// Blocks the calling worker until the transfer ends. An HTTP error status is not a failure here:
// it arrives in status with failure left empty.
HttpPostResult Perform(const HttpPostRequest& request, const std::atomic<bool>& abort) {
  HttpPostResult out;
  const CurlLibrary& lib = Curl();
  if (!lib.error.empty()) {
    out.failure = lib.error;
    return out;
  }
  CURL* curl = lib.curl_easy_init();
  if (!curl) {
    out.failure = "could not start an HTTP client";
    return out;
  }
  curl_slist* headerList = nullptr;
  // curl copies each string into the list, so the temporary may go at once.
  for (auto& [k, v] : request.headers) headerList = lib.curl_slist_append(headerList, fmt::format("{}: {}", k, v).c_str());
  // No "Expect: 100-continue" round trip for larger bodies.
  headerList = lib.curl_slist_append(headerList, "Expect:");
  Sink sink{&out.body, request.bodyLimit};
  lib.curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  lib.curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // curl keeps this pointer without copying, so the request must outlive the transfer; the
  // explicit size lets the body contain zero bytes.
  lib.curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
  lib.curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  lib.curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
  lib.curl_easy_setopt(curl, CURLOPT_TIMEOUT, HttpTransport::kTimeoutSeconds);
  // Keeps curl from using signals for timeouts, which does not suit a process with several
  // threads.
  lib.curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // A redirect is handed back as the answer, with its 3xx status.
  lib.curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Only the web's own protocols, also after a redirect, and never an unchecked peer.
  lib.curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib.curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  lib.curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  lib.curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  lib.curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
  lib.curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &KeepBody);
  lib.curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  // Progress calls are off by default, and without them CheckAbort would never run.
  lib.curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  lib.curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckAbort);
  lib.curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort);
  const CURLcode code = lib.curl_easy_perform(curl);
  lib.curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
  out.truncated = sink.truncated;
  // A write error caused by reaching the body limit counts as success, with truncated telling the
  // caller.
  if (code == CURLE_OPERATION_TIMEDOUT)
    out.failure = fmt::format("no answer within {} s", HttpTransport::kTimeoutSeconds);
  else if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && sink.truncated))
    out.failure = lib.curl_easy_strerror(code);  // its code's description never quotes the address
  // The handle refers to this list without owning it, so it is freed only after the transfer.
  lib.curl_slist_free_all(headerList);
  lib.curl_easy_cleanup(curl);
  return out;
}

// workers_ and done_ run in parallel: entry i of each belongs to the same request, and mutex_
// guards both.
class CurlTransport final : public HttpTransport {
 public:
  // Raises the flag first so that running transfers stop early, then joins outside the lock. The
  // workers use abort_ through this, so they must end before the members go.
  ~CurlTransport() override {
    abort_ = true;
    std::vector<std::thread> workers;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      workers.swap(workers_);
    }
    for (auto& w : workers)
      if (w.joinable()) w.join();
  }

  // Returns at once; finished is called on the worker thread, not the caller's.
  void Post(HttpPostRequest request, std::function<void(HttpPostResult)> finished) override {
    std::lock_guard<std::mutex> lock(mutex_);
    Reap();
    auto done = std::make_shared<std::atomic<bool>>(false);
    workers_.emplace_back([this, done, request = std::move(request), finished = std::move(finished)] {
      HttpPostResult result = Perform(request, abort_);
      // An answer that comes during shutdown is dropped. The done flag is set only after the
      // callback, so a Post made inside it cannot make Reap join its own thread.
      if (!abort_) finished(std::move(result));
      *done = true;
    });
    done_.push_back(std::move(done));
  }

 private:
  // Joins the workers that have handed over their answers.
  void Reap() {
    // The caller holds mutex_. A thread is joined before it is erased, since destroying or
    // overwriting a joinable one terminates the program; i stays put after an erase because the
    // next entry moves into its place.
    for (std::size_t i = 0; i < workers_.size();) {
      if (*done_[i]) {
        workers_[i].join();
        workers_.erase(workers_.begin() + static_cast<std::ptrdiff_t>(i));
        done_.erase(done_.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
  }

  std::atomic<bool> abort_{false};
  std::mutex mutex_;
  std::vector<std::thread> workers_;
  std::vector<std::shared_ptr<std::atomic<bool>>> done_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeCurlTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace engine
