/*
 * Sends the stored body to the URL through the shared HTTP client and turns each response into a
 * stream value or an error.
 */
#include "game/services/post.hpp"

#include <fmt/format.h>

#include "engine/core/type_name.hpp"
#include "game/services/http_client.hpp"

namespace NookFramework {

Post::Post(std::string url) : Post(std::move(url), "0", {}) {}

Post::Post(std::string url, std::string postData, std::map<std::string, std::string> headers)
    : url_(std::move(url)), postData_(std::move(postData)), headers_(std::move(headers)) {}

void Post::Process() {
  // Weak, so a request in flight does not keep the subject alive; an answer that arrives after it
  // is gone is dropped.
  auto subject = weakSubject();
  HttpClient::Get().Post(url_, postData_, headers_, [subject](const HttpResponse& r) {
    auto s = subject.lock();
    if (!s) return;
    if (r.ok)
      s->OnNext(r.body);
    else
      s->OnError(NetworkError{r.error, r.status});
  });
}

std::string Post::ToString() const { return fmt::format("HttpRequest: {0} - {1}: {2}", engine::FullTypeName(typeid(*this)), "url", url_); }

}  // namespace NookFramework
