#include "game/services/quillon.hpp"

#include <fmt/format.h>

#include <cstdio>

#include "engine/core/log.hpp"
#include "game/services/post.hpp"

namespace GameAssets::Scripts::Network {

Quillon::Quillon(engine::Engine& engine) : file_(engine.dataDir() / kFileName) {}

void Quillon::OnGameStarted(const std::string& levelNumber) {
  Append({{"call", "OnGameStarted"}, {"levelNumber", levelNumber}});
}

void Quillon::OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                             const std::map<std::string, std::string>* eventProperties) {
  nlohmann::json props = nullptr;
  if (eventProperties) props = *eventProperties;
  Append({{"call", "OnGameFinished"},
          {"levelComplete", levelComplete},
          {"score", score},
          {"levelNumber", levelNumber},
          {"eventProperties", props}});
}

void Quillon::Append(const nlohmann::json& line) {
  const std::string text = line.dump();
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (std::FILE* f = std::fopen(file_.c_str(), "ab")) {
    const bool ok = std::fputs((text + "\n").c_str(), f) >= 0;
    std::fclose(f);
    if (!ok) engine::Log::Error(fmt::format("analytics: could not append to {}", file_.string()));
  } else {
    engine::Log::Error(fmt::format("analytics: could not open {} for appending", file_.string()));
  }
  if (endpoint_.empty()) return;
  // The operation must outlive the request; it is released when the outcome arrives.
  auto post = std::make_shared<NookFramework::Post>(endpoint_, text, std::map<std::string, std::string>{{"Content-Type", "application/json"}});
  auto keep = std::make_shared<std::shared_ptr<NookFramework::Post>>(post);
  post->Subscribe([keep](const std::string&) { keep->reset(); },
                  [keep](const NookFramework::NetworkError& e) {
                    engine::Log::Warning(fmt::format("analytics: {}", e.message));
                    keep->reset();
                  });
  post->Process();
}

}  // namespace GameAssets::Scripts::Network
