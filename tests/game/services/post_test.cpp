#include "game/services/post.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/services/http_client.hpp"
#include "tests/game/services/local_http_server.hpp"
#include "tests/support/test_engine.hpp"

namespace NookFramework {
namespace {

using engine::TestEngine;
using sneakling_test::LocalHttpServer;
using sneakling_test::RecordedRequest;

// Bodies, errors and completions are kept apart so a test can also assert which callbacks did not
// run.
struct Seen {
  std::vector<std::string> bodies;
  std::vector<NetworkError> errors;
  int completions = 0;
};

// The three callbacks hold a reference to the caller's Seen, so it must outlive every delivery to
// this observer.
NetworkObserver<std::string> Recorder(Seen& seen) {
  return {[&seen](const std::string& b) { seen.bodies.push_back(b); },
          [&seen](const NetworkError& e) { seen.errors.push_back(e); }, [&seen] { ++seen.completions; }};
}

// Runs frames until no request is in flight (the outcome is delivered in a frame).
void RunUntilDelivered(TestEngine& t) {
  // The loop is bounded: 600 rounds of at least 5 ms give a request three seconds or more before
  // the wait is declared failed. The sleep lets real network time pass between frames.
  for (int i = 0; i < 600 && (HttpClient::Get().inFlight() > 0); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    t.Frames(1);
  }
  // A fatal assertion in a helper leaves only the helper, so the calling test still runs its own
  // checks afterwards.
  ASSERT_EQ(HttpClient::Get().inFlight(), 0u) << "the request never finished";
}

TEST(Post, SuccessDeliversBodyToEverySubscriberWithoutCompletion) {
  TestEngine t;
  LocalHttpServer server;
  server.Answer("/ok", 200, "hello back");
  Post post(server.Url("/ok"), "payload", {{"X-Game", "sneakling"}});
  Seen a, b;
  post.Subscribe(Recorder(a));
  post.Subscribe(Recorder(b));
  post.Process();
  EXPECT_TRUE(a.bodies.empty()) << "the outcome must wait for the frame loop";
  RunUntilDelivered(t);
  for (Seen* s : {&a, &b}) {
    EXPECT_EQ(s->bodies, std::vector<std::string>{"hello back"});
    EXPECT_TRUE(s->errors.empty());
    EXPECT_EQ(s->completions, 0);
  }
  auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].method, "POST");
  EXPECT_EQ(reqs[0].body, "payload");
  // Recorded header names are looked up in lower case, whatever case the sender used.
  EXPECT_EQ(reqs[0].headers["x-game"], "sneakling");
}

TEST(Post, UrlOnlySendsTheBodyZeroAndUtf8BodiesTravelAsTheirBytes) {
  TestEngine t;
  LocalHttpServer server;
  Post zero(server.Url("/zero"));
  EXPECT_EQ(zero.postData(), "0");
  EXPECT_TRUE(zero.headers().empty());
  // The literal is split after \xA9 because a hex escape takes as many hex digits as follow, and
  // the next letter, b, is one of them.
  const std::string text = "b\xC3\xA9" "b\xC3\xA9 \xF0\x9F\x91\xB6";  // "bébé 👶"
  Post utf8(server.Url("/utf8"), text, {});
  zero.Process();
  utf8.Process();
  RunUntilDelivered(t);
  auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 2u);
  std::map<std::string, RecordedRequest> byPath;
  for (auto& r : reqs) byPath[r.path] = r;
  EXPECT_EQ(byPath["/zero"].body, "0");
  // A post built from a URL alone carries the single character 0, hence a length of 1.
  EXPECT_EQ(byPath["/zero"].headers["content-length"], "1");
  EXPECT_EQ(byPath["/zero"].headers["content-type"], "text/plain; charset=utf-8") << "not a form";
  EXPECT_EQ(byPath["/utf8"].body, text);
  // The length must count UTF-8 bytes, not characters: each é takes two bytes and the emoji four.
  EXPECT_EQ(byPath["/utf8"].headers["content-length"], std::to_string(text.size()));
}

TEST(Post, FailuresEndTheStreamWithTheErrorAndNothingAfter) {
  TestEngine t;
  LocalHttpServer server;
  server.Answer("/broken", 500, "oops");
  server.Answer("/missing", 404, "");
  server.Answer("/moved", 302, "see elsewhere");
  // A port that nobody listens on: bind one, then close it.
  std::string refused;
  {
    LocalHttpServer gone;
    // Leaving the scope closes the server while its URL is kept, so connecting to that port is
    // refused.
    refused = gone.Url("/x");
  }
  struct Case {
    std::string url;
    bool fails;
    // Zero stands for no HTTP answer at all, as with the refused connection and the ftp address.
    long status;
  } cases[] = {{server.Url("/broken"), true, 500},
               {server.Url("/missing"), true, 404},
               {server.Url("/moved"), false, 302},
               {refused, true, 0},
               {"ftp://127.0.0.1/x", true, 0}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.url);
    Post post(c.url, "x", {});
    Seen seen;
    post.Subscribe(Recorder(seen));
    post.Process();
    RunUntilDelivered(t);
    if (c.fails) {
      ASSERT_EQ(seen.errors.size(), 1u);
      EXPECT_EQ(seen.errors[0].status, c.status);
      EXPECT_NE(seen.errors[0].message.find(c.url), std::string::npos) << seen.errors[0].message;
      EXPECT_TRUE(seen.bodies.empty());
      EXPECT_EQ(seen.completions, 0);
      // Processing again after an error: the stream has ended, nothing more arrives.
      post.Process();
      RunUntilDelivered(t);
      EXPECT_EQ(seen.errors.size(), 1u);
      EXPECT_TRUE(seen.bodies.empty());
    } else {
      EXPECT_EQ(seen.bodies, std::vector<std::string>{"see elsewhere"});
      EXPECT_TRUE(seen.errors.empty());
    }
  }
}

TEST(Post, DisposedOperationHearsNothingAndToStringNamesTheUrl) {
  TestEngine t;
  LocalHttpServer server;
  server.Answer("/ok", 200, "late");
  Seen seen;
  {
    Post post(server.Url("/ok"));
    post.Subscribe(Recorder(seen));
    post.Process();
    post.Dispose();
  }
  // The request may still be in flight after Dispose, so the frames are run to the end to show
  // that even a late answer reaches nobody.
  RunUntilDelivered(t);
  EXPECT_TRUE(seen.bodies.empty());
  EXPECT_EQ(Post("http://example.invalid/a").ToString(), "HttpRequest: NookFramework::Post - url: http://example.invalid/a");
}

// The client keeps no more of an answer than its limit and hangs up there: an endpoint that
// never stops sending must not grow the game's memory.
TEST(HttpClient, AnEndlessAnswerIsCutAtTheLimitAndTheTransferEnded) {
  TestEngine t;
  LocalHttpServer server;
  constexpr std::size_t kCap = 48u << 20;
  server.AnswerEndlessly("/endless", kCap);
  std::vector<HttpResponse> got;
  HttpClient::Get().Post(server.Url("/endless"), "x", {}, [&got](const HttpResponse& r) { got.push_back(r); });
  RunUntilDelivered(t);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(got[0].ok) << got[0].error;
  EXPECT_EQ(got[0].status, 200);
  EXPECT_TRUE(got[0].truncated);
  EXPECT_LE(got[0].body.size(), HttpClient::kBodyLimit);
  // The server's thread learns of the hang-up at its next send, which on a busy machine
  // comes after the client has already delivered.
  for (int i = 0; i < 400 && !server.hungUpEarly() && server.endlessSent() < kCap; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(server.hungUpEarly()) << "the client read all " << server.endlessSent() << " bytes";
}

}  // namespace
}  // namespace NookFramework
