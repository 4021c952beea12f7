#include "game/services/quillon.hpp"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <iterator>

#include "engine/core/file_write.hpp"
#include "engine/core/log.hpp"
#include "game/services/post.hpp"

namespace GameAssets::Scripts::Network {

Quillon::Quillon(engine::Engine& engine) : file_(engine.dataDir() / kFileName), folder_(file_.parent_path()) {
  line_.reserve(256);
}
Quillon::~Quillon() {
  // Waiting on the network would hold up every exit; the lines are in the local file.
  if (!sending_.empty())
    engine::Log::Alert(engine::LogLevel::Warning,
                       fmt::format("analytics: {} post(s) still in flight at exit are dropped; they are kept only "
                                   "in {}", sending_.size(), file_.string()));
}

void Quillon::OnGameStarted(const std::string& levelNumber) {
  // A level number needs no escaping: the line is put together as the JSON library would
  // print it, without building a document for it.
  const bool plain = std::all_of(levelNumber.begin(), levelNumber.end(),
                                 [](char c) { return c >= 0x20 && c <= 0x7e && c != '"' && c != '\\'; });
  if (!plain) {
    Append(nlohmann::json{{"call", "OnGameStarted"}, {"levelNumber", levelNumber}}.dump());
    return;
  }
  line_.clear();
  fmt::format_to(std::back_inserter(line_), R"({{"call":"OnGameStarted","levelNumber":"{}"}})", levelNumber);
  Append(line_);
}

void Quillon::OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                             const std::map<std::string, std::string>* eventProperties) {
  nlohmann::json props = nullptr;
  if (eventProperties) props = *eventProperties;
  Append(nlohmann::json{{"call", "OnGameFinished"},
                        {"levelComplete", levelComplete},
                        {"score", score},
                        {"levelNumber", levelNumber},
                        {"eventProperties", props}}.dump());
}

void Quillon::Append(const std::string& text) {
  struct stat st {};
  if (::stat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
  }
  if (std::string why = engine::AppendLine(file_, text); !why.empty()) engine::Log::Error(fmt::format("analytics: {}", why));
  if (endpoint_.empty()) return;
  // The operation must outlive the request; it is released when the outcome arrives.
  auto post = std::make_shared<NookFramework::Post>(endpoint_, text, std::map<std::string, std::string>{{"Content-Type", "application/json"}});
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
  sending_.push_back(post);
  post->Process();
}

}  // namespace GameAssets::Scripts::Network
