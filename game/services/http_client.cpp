/*
 * Carries POST outcomes from the transport's workers to the frame loop. Post checks the address
 * and hands the request over, Finish queues the outcome, and Deliver empties the queue and runs
 * the callbacks. One mutex guards both the queue and the in-flight count, which still includes
 * outcomes waiting for delivery.
 */
#include "game/services/http_client.hpp"

#include <fmt/format.h>

#include "game/services/http_rules.hpp"

namespace NookFramework {

HttpClient::HttpClient(engine::Engine& engine) : engine_(engine), transport_(engine::MakeHttpTransport()) {
  systemId_ = engine_.AddSystem(engine::Phase::Input, -100, [this] { Deliver(); });
}

HttpClient::~HttpClient() {
  // The transport goes first: its workers may still hand answers to this client.
  transport_.reset();
  engine_.RemoveSystem(systemId_);
}

void HttpClient::Post(std::string url, std::string body, std::map<std::string, std::string> headers, Done done) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++inFlight_;
  }
  // Taken now because url is moved into the request below.
  const std::string shown = UrlForLog(url);
  if (std::string problem = CheckPostUrl(url); !problem.empty()) {
    // A refused address goes through the queue too, so done never runs inside Post and Deliver
    // lowers the count raised above.
    Finish(std::move(done), HttpResponse{false, 0, {}, false, fmt::format("POST {}: {}", shown, problem)});
    return;
  }
  engine::HttpPostRequest request{std::move(url), std::move(body), WithContentType(std::move(headers)), kBodyLimit};
  transport_->Post(std::move(request), [this, shown, done = std::move(done)](engine::HttpPostResult r) mutable {
    HttpResponse out{false, r.status, std::move(r.body), r.truncated, {}};
    if (!r.failure.empty()) {
      out.status = 0;
      out.error = fmt::format("POST {}: {}", shown, r.failure);
    } else if (r.status >= 400) {
      // A 404 ends here with its status and body kept but ok false; a 302 falls to the branch
      // below and counts as ok.
      out.error = fmt::format("POST {}: the server answered with HTTP status {}", shown, r.status);
    } else {
      out.ok = true;
    }
    Finish(std::move(done), std::move(out));
  });
}

void HttpClient::Finish(Done done, HttpResponse response) {
  std::lock_guard<std::mutex> lock(mutex_);
  finished_.emplace_back(std::move(done), std::move(response));
}

std::size_t HttpClient::inFlight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return inFlight_;
}

void HttpClient::Deliver() {
  decltype(finished_) ready;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (finished_.empty()) return;
    ready.swap(finished_);
    inFlight_ -= ready.size();
  }
  // The mutex is free by now: a callback may call Post, which locks it again and would otherwise
  // deadlock.
  for (auto& [done, response] : ready)
    if (done) done(response);
}

}  // namespace NookFramework
