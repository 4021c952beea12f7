// Parsed content shared across engines: the same bytes give the same document, changed
// bytes are parsed again, and a broken file fails every time rather than once.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/content_json_cache.hpp"
#include "engine/core/json_file.hpp"
#include "engine/core/load_context.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

void Write(const std::filesystem::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << text;
}

class ContentJsonCache : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_ = MakeTempDir("content_json");
};

TEST_F(ContentJsonCache, SharesOneParseUntilTheBytesChange) {
  const auto file = dir_ / "a.json";
  Write(file, R"({"speed": 1})");
  const auto first = ReadContentJson(file);
  EXPECT_EQ(first, ReadContentJson(dir_ / "." / "a.json")) << "the same file by another spelling";
  // Same size, same second: only the bytes tell the edit apart.
  Write(file, R"({"speed": 2})");
  const auto edited = ReadContentJson(file);
  EXPECT_NE(edited, first);
  EXPECT_EQ((*edited)["speed"], 2);
  EXPECT_EQ((*first)["speed"], 1) << "a document handed out earlier is never changed";
}

TEST_F(ContentJsonCache, FailuresNameTheFileEachTime) {
  const auto file = dir_ / "bad.json";
  Write(file, R"({"speed": )");
  for (int i = 0; i < 2; ++i) {
    try {
      ReadContentJson(file);
      ADD_FAILURE() << "malformed JSON was accepted on read " << i;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("bad.json: at /: malformed JSON"), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(ReadContentJson(dir_ / "missing.json"), ContentError);
  Write(file, R"({"speed": 3})");
  EXPECT_EQ((*ReadContentJson(file))["speed"], 3) << "a fixed file loads";
}

}  // namespace
}  // namespace engine
