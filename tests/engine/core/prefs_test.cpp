#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/random.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

TEST(Prefs, SurvivesAFreshStoreAndWritesAtomically) {
  const auto dir = MakeTempDir("prefs");
  const auto file = dir / "prefs.json";
  {
    Prefs p(file);
    EXPECT_EQ(p.GetInt("level", 7), 7);
    EXPECT_FALSE(p.HasKey("level"));
    p.SetInt("level", 3);
    p.SetInt("currency", -2);
    p.DeleteKey("currency");
    ASSERT_TRUE(p.Save());
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp"));
  }
  Prefs again(file);
  EXPECT_EQ(again.GetInt("level"), 3);
  EXPECT_FALSE(again.HasKey("currency"));
  std::filesystem::remove_all(dir);
}

TEST(Prefs, DamagedFileIsMovedAsideWithAWarning) {
  const char* damaged[] = {"{not json", "[1, 2]", R"({"level": "three"})"};
  for (const char* text : damaged) {
    const auto dir = MakeTempDir("prefs");
    const auto file = dir / "prefs.json";
    std::ofstream(file) << text;
    Log::SetEcho(false);
    LogCapture log;
    Prefs p(file);
    EXPECT_FALSE(p.HasKey("level")) << text;
    EXPECT_TRUE(log.Contains("is damaged", LogLevel::Warning)) << text;
    int asideFiles = 0;
    for (auto& e : std::filesystem::directory_iterator(dir))
      asideFiles += e.path().filename().string().rfind("prefs.json.damaged-", 0) == 0;
    EXPECT_EQ(asideFiles, 1) << text;
    p.SetInt("level", 1);
    EXPECT_TRUE(p.Save());
    std::filesystem::remove_all(dir);
  }
}

TEST(Prefs, EngineSavesAtTheEndOfAFrame) {
  std::filesystem::path data;
  {
    TestEngine t;
    data = t.dataDir();
    t->prefs().SetInt("chapter", 2);
    t.Frames(1);
    Prefs reread(data / "prefs.json");
    EXPECT_EQ(reread.GetInt("chapter"), 2);
  }
}

TEST(Random, RangesKeepTheirEnds) {
  Random r(42);
  bool sawLow = false, sawHighInclusive = false;
  for (int i = 0; i < 20000; ++i) {
    const int a = r.Range(1, 12);  // 1..11
    ASSERT_GE(a, 1);
    ASSERT_LT(a, 12);
    const int b = r.Int(1, 3, Ends::Inclusive);
    ASSERT_GE(b, 1);
    ASSERT_LE(b, 3);
    sawLow = sawLow || a == 1;
    sawHighInclusive = sawHighInclusive || b == 3;
    const float f = r.Float(0.0f, 1.0f, Ends::Exclusive);
    ASSERT_LT(f, 1.0f);
    const float g = r.Range(-90.1f, 90.1f);
    ASSERT_GE(g, -90.1f);
    ASSERT_LE(g, 90.1f);
  }
  EXPECT_TRUE(sawLow);
  EXPECT_TRUE(sawHighInclusive);
  EXPECT_EQ(r.Range(5, 5), 5);
  Random x(7), y(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(x.Range(0, 1000), y.Range(0, 1000));
}

TEST(Log, SwitchTurnsTheDefaultLoggerOffUnlessForced) {
  Log::SetEcho(false);
  LogCapture log;
  Log::SetEnabled(false);
  Log::Info("quiet");
  Log::SetForcedOn(true);
  Log::Info("forced");
  Log::SetForcedOn(false);
  Log::SetEnabled(true);
  Log::Warning("back");
  EXPECT_FALSE(log.Contains("quiet"));
  EXPECT_TRUE(log.Contains("forced"));
  EXPECT_TRUE(log.Contains("back", LogLevel::Warning));
}

}  // namespace
}  // namespace engine
