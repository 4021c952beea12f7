#pragma once
// What every HTTP transport of the game agrees on, whatever carries the bytes: which
// addresses may be posted to, how an address appears in messages, and the content type
// a request states.
#include <map>
#include <string>

namespace NookFramework {

// Empty when `url` is an http:// or https:// address with a host; otherwise why not.
std::string CheckPostUrl(const std::string& url);

// The address for messages and logs: scheme, host, port and path. The query and the
// fragment (which may carry keys) and any user name or password are left out.
std::string UrlForLog(const std::string& url);

// `headers` with a Content-Type: the caller's when given (in any letter case), else
// "text/plain; charset=utf-8", since the body is UTF-8 text.
std::map<std::string, std::string> WithContentType(std::map<std::string, std::string> headers);

inline constexpr const char* kDefaultContentType = "text/plain; charset=utf-8";

}  // namespace NookFramework
