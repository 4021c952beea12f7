/*
 * Checks addresses, shortens them for messages and fills in a default content type, using string
 * work alone. Split cuts an address into parts, and both CheckPostUrl and UrlForLog build on it;
 * CheckPostUrl also words its refusals through UrlForLog.
 */
#include "game/services/http_rules.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace NookFramework {

namespace {

// The unsigned char parameter matters: tolower is undefined for negative values, which bytes above
// 0x7f can be as plain char.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

struct UrlParts {
  std::string scheme, authority, path;  // authority without user information
};

// Splits "scheme://user@host:port/path?query#fragment"; the scheme is empty when absent.
UrlParts Split(const std::string& url) {
  UrlParts p;
  const auto colon = url.find("://");
  if (colon == std::string::npos) return p;
  p.scheme = Lower(url.substr(0, colon));
  const std::size_t start = colon + 3;
  const std::size_t end = url.find_first_of("/?#", start);
  p.authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // The last '@' is used, so a password containing one is still removed whole.
  if (const auto at = p.authority.rfind('@'); at != std::string::npos) p.authority.erase(0, at + 1);
  if (end != std::string::npos && url[end] == '/') {
    const std::size_t pathEnd = url.find_first_of("?#", end);
    p.path = url.substr(end, pathEnd == std::string::npos ? std::string::npos : pathEnd - end);
  }
  return p;
}

}  // namespace

std::string CheckPostUrl(const std::string& url) {
  const UrlParts p = Split(url);
  if (p.scheme != "http" && p.scheme != "https")
    return fmt::format("\"{}\" is not an http:// or https:// address", UrlForLog(url));
  if (p.authority.empty() || p.authority[0] == ':') return fmt::format("\"{}\" names no host", UrlForLog(url));
  for (unsigned char c : url)
    if (c < 0x21 || c == 0x7f) return fmt::format("\"{}\" holds spaces or control characters", UrlForLog(url));
  return {};
}

std::string UrlForLog(const std::string& url) {
  const UrlParts p = Split(url);
  if (p.scheme.empty()) {
    // Not an address we understand: show no more than its first characters up to a query.
    const std::string head = url.substr(0, std::min(url.find_first_of("?#"), std::size_t{40}));
    // Bytes outside printable ASCII become '?', keeping the message on one line.
    std::string safe;
    for (unsigned char c : head) safe += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    return safe;
  }
  return p.scheme + "://" + p.authority + p.path;
}

std::map<std::string, std::string> WithContentType(std::map<std::string, std::string> headers) {
  // Map keys are case-sensitive, so a plain lookup would miss "content-type" and a second header
  // would be added.
  for (auto& [name, value] : headers)
    if (Lower(name) == "content-type") return headers;
  headers.emplace("Content-Type", kDefaultContentType);
  return headers;
}

}  // namespace NookFramework
