#pragma once
// The local stand-in for the publisher's analytics SDK. It receives exactly the two calls
// of the SDK and appends each as one JSON line to analytics.jsonl in the data folder.
// When an endpoint is set, each line is also sent there with an HTTP POST; none by default,
// so nothing leaves the machine.
#include <filesystem>
#include <map>
#include <memory>
#include <vector>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/engine.hpp"

namespace NookFramework {
class Post;
}

namespace GameAssets::Scripts::Network {

class Quillon : public engine::Service {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit Quillon(engine::Engine& engine);
  ~Quillon() override;
  static Quillon& Get() { return engine::Engine::Get().GetService<Quillon>(); }

  void OnGameStarted(const std::string& levelNumber);
  // `eventProperties` null stands for "no table of extra properties".
  void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                      const std::map<std::string, std::string>* eventProperties);

  void SetEndpoint(std::string url) { endpoint_ = std::move(url); }
  const std::string& endpoint() const { return endpoint_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  void Append(const std::string& text);
  std::filesystem::path file_;
  std::filesystem::path folder_;
  std::string line_;  // reused, so an event during play allocates nothing
  std::string endpoint_;
  // Posts in flight. Owned here, so one still in flight at exit is dropped with the
  // service (and said to be kept only in the local file) instead of keeping itself alive
  // through its own subscribers.
  std::vector<std::shared_ptr<NookFramework::Post>> sending_;
};

}  // namespace GameAssets::Scripts::Network
