#pragma once
// An HTTP POST whose result is the response body as text.
#include <map>
#include <string>

#include "game/services/network_operation.hpp"

namespace NookFramework {

class Post : public NetworkOperation<std::string> {
 public:
  // A body of the single character 0 and no headers.
  explicit Post(std::string url);
  Post(std::string url, std::string postData, std::map<std::string, std::string> headers);

  // Each call sends one request; every outcome goes to the same subscribers. A body is
  // delivered without completing the stream; a failure ends it.
  void Process() override;

  std::string ToString() const;

  const std::string& url() const { return url_; }
  const std::string& postData() const { return postData_; }
  const std::map<std::string, std::string>& headers() const { return headers_; }

 private:
  std::string url_;
  std::string postData_;  // UTF-8 already: our strings hold UTF-8 bytes
  std::map<std::string, std::string> headers_;
};

}  // namespace NookFramework
