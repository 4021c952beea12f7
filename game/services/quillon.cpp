/*
 * Turns each analytics call into one JSON object, appends it to a local file and, if an endpoint
 * is set, posts the same text there. Both public calls go through Append. The file comes first and
 * the post does not depend on it, so a failed write is logged and the line is still sent.
 */
#include "game/services/quillon.hpp"

#include <fmt/format.h>

#include <cstdio>

#include "engine/core/log.hpp"
#include "game/services/post.hpp"

namespace GameAssets::Scripts::Network {

Quillon::Quillon(engine::Engine& engine) : file_(engine.dataDir() / kFileName) {}
Quillon::~Quillon() = default;

void Quillon::OnGameStarted(const std::string& levelNumber) {
  Append({{"call", "OnGameStarted"}, {"levelNumber", levelNumber}});
}

void Quillon::OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                             const std::map<std::string, std::string>* eventProperties) {
  // Stays JSON null when no table is given, which keeps it apart from an empty table, written as
  // {}.
  nlohmann::json props = nullptr;
  if (eventProperties) props = *eventProperties;
  Append({{"call", "OnGameFinished"},
          {"levelComplete", levelComplete},
          {"score", score},
          {"levelNumber", levelNumber},
          {"eventProperties", props}});
}

void Quillon::Append(const nlohmann::json& line) {
  // Without an indent argument dump puts everything on one line, as the one-line-per-call file
  // needs.
  const std::string text = line.dump();
  std::error_code ec;
  // The error code is not looked at: if the folder is missing, the open below fails and is logged.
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
  // The callbacks get a plain pointer, used only for comparison; a shared one would make the post
  // own itself through its subscribers.
  NookFramework::Post* raw = post.get();
  // The delivery holds the post's subject while it runs, so the post may go right here.
  auto done = [this, raw] {
    std::erase_if(sending_, [raw](const std::shared_ptr<NookFramework::Post>& p) { return p.get() == raw; });
  };
  post->Subscribe([done](const std::string&) { done(); },
                  [done](const NookFramework::NetworkError& e) {
                    engine::Log::Warning(fmt::format("analytics: {}", e.message));
                    done();
                  });
  // Listed before the request starts, so that the callback finds the entry to erase whenever the
  // outcome comes.
  sending_.push_back(post);
  post->Process();
}

}  // namespace GameAssets::Scripts::Network
