#include "game/services/http_rules.hpp"

#include <gtest/gtest.h>

namespace NookFramework {
namespace {

TEST(HttpRules, OnlyHttpAndHttpsAddressesWithAHostArePosted) {
  struct Case {
    const char* url;
    const char* problem;  // empty: accepted
  } cases[] = {
      {"http://127.0.0.1:8080/collect", ""},
      {"HTTPS://example.org/a?key=1", ""},
      {"ftp://example.org/file", "is not an http:// or https:// address"},
      {"file:///etc/passwd", "is not an http:// or https:// address"},
      {"gopher://example.org", "is not an http:// or https:// address"},
      {"example.org/collect", "is not an http:// or https:// address"},
      {"", "is not an http:// or https:// address"},
      {"https:///path", "names no host"},
      {"http://:80/", "names no host"},
      {"http://exa mple.org/", "holds spaces or control characters"},
      {"http://example.org/\r\nX-Injected: 1", "holds spaces or control characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const std::string problem = CheckPostUrl(c.url);
    if (*c.problem == '\0')
      EXPECT_EQ(problem, "");
    else
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

TEST(HttpRules, LogsShowHostAndPathButNoQueryOrCredentials) {
  struct Case {
    const char* url;
    const char* shown;
  } cases[] = {
      {"https://api.example.org/v1/events?key=SECRET&x=1", "https://api.example.org/v1/events"},
      {"https://user:pass@api.example.org:8443/v1#frag", "https://api.example.org:8443/v1"},
      {"http://127.0.0.1:9/ok", "http://127.0.0.1:9/ok"},
      {"http://example.org?token=SECRET", "http://example.org"},
      {"nonsense?token=SECRET", "nonsense"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UrlForLog(c.url), c.shown) << c.url;
    EXPECT_EQ(UrlForLog(c.url).find("SECRET"), std::string::npos);
    EXPECT_EQ(CheckPostUrl(c.url).find("SECRET"), std::string::npos) << "refusals do not quote the key either";
  }
}

TEST(HttpRules, ARequestStatesItsContentType) {
  EXPECT_EQ(WithContentType({}).at("Content-Type"), kDefaultContentType);
  const auto given = WithContentType({{"content-type", "application/json"}, {"X-Game", "sneakling"}});
  EXPECT_EQ(given.size(), 2u) << "the caller's type, in any letter case, is kept and not doubled";
  EXPECT_EQ(given.at("content-type"), "application/json");
}

}  // namespace
}  // namespace NookFramework
