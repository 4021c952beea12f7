#include "game/services/quillon.hpp"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/log.hpp"
#include "game/services/http_client.hpp"
#include "tests/game/services/local_http_server.hpp"
#include "tests/support/test_engine.hpp"

namespace GameAssets::Scripts::Network {
namespace {

using NookFramework::HttpClient;

// Every line must be a complete JSON document by itself. A broken or blank line makes parse throw,
// which fails the calling test.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(Quillon, AppendsOneJsonLinePerCallInTheDataFolder) {
  engine::TestEngine t;
  Quillon& q = Quillon::Get();
  EXPECT_EQ(q.file(), t.dataDir() / "analytics.jsonl");
  q.OnGameStarted("Level0");
  std::map<std::string, std::string> props{{"mode", "test"}};
  q.OnGameFinished(false, 0.0f, "Level0", nullptr);
  q.OnGameFinished(true, 1250.0f, "Level3", &props);
  auto lines = ReadLines(q.file());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (nlohmann::json{{"call", "OnGameStarted"}, {"levelNumber", "Level0"}}));
  EXPECT_EQ(lines[1]["call"], "OnGameFinished");
  EXPECT_EQ(lines[1]["levelComplete"], false);
  EXPECT_EQ(lines[1]["score"], 0.0);
  // Absent properties are written as an explicit null, so the key is present on every finish line.
  EXPECT_TRUE(lines[1]["eventProperties"].is_null());
  EXPECT_EQ(lines[2]["score"], 1250.0);
  EXPECT_EQ(lines[2]["levelNumber"], "Level3");
  EXPECT_EQ(lines[2]["eventProperties"]["mode"], "test");
}

TEST(Quillon, PostsEachLineToTheEndpointOnlyWhenOneIsSet) {
  engine::TestEngine t;
  sneakling_test::LocalHttpServer server;
  Quillon& q = Quillon::Get();
  q.OnGameStarted("Level0");  // no endpoint: stays local
  q.SetEndpoint(server.Url("/collect"));
  q.OnGameStarted("Level1");
  for (int i = 0; i < 600 && HttpClient::Get().inFlight() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    t.Frames(1);
  }
  auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].path, "/collect");
  // The file holds two lines but only the second was posted, so the one request must equal index
  // 1. Setting the endpoint does not send earlier lines.
  EXPECT_EQ(nlohmann::json::parse(reqs[0].body), ReadLines(q.file()).at(1));
}

// A post still waiting for its answer when the game closes: the client gives up at once and
// the post goes with the service (LeakSanitizer, in the sanitizer build, sees nothing left),
// and the player is told that the line is kept only in the local file.
TEST(Quillon, APostInFlightAtExitIsDroppedWithTheService) {
  const int silent = ::socket(AF_INET, SOCK_STREAM, 0);  // listens but never answers
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(silent, 4), 0);
  socklen_t len = sizeof addr;
  ::getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len);
  engine::Log::SetEcho(false);
  engine::LogCapture log;
  std::filesystem::path file;
  {
    engine::TestEngine t;
    Quillon& q = Quillon::Get();
    file = q.file();
    q.SetEndpoint("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/collect?key=k");
    q.OnGameStarted("Level0");
    t.Frames(3);
    EXPECT_EQ(HttpClient::Get().inFlight(), 1u);
  }
  ::close(silent);
  EXPECT_TRUE(log.Contains("1 post(s) still in flight at exit are dropped; they are kept only in " + file.string(),
                           engine::LogLevel::Warning));
  EXPECT_FALSE(log.Contains("key=k")) << "the endpoint's query may hold a key";
}

}  // namespace
}  // namespace GameAssets::Scripts::Network
