#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/random.hpp"
#include "tests/support/bad_entries.hpp"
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
    // A temporary left by another writer is not this writer's: it neither blocks nor is used.
    std::filesystem::create_directories(dir / "prefs.json.tmp");
    ASSERT_TRUE(p.Save());
    std::filesystem::remove(dir / "prefs.json.tmp");
    for (const auto& e : std::filesystem::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "prefs.json");
  }
  Prefs again(file);
  EXPECT_EQ(again.GetInt("level"), 3);
  EXPECT_FALSE(again.HasKey("currency"));
  std::filesystem::remove_all(dir);
}

TEST(Prefs, DamagedFileIsMovedAsideWithAWarning) {
  // Three kinds of damage: text that is not JSON, valid JSON that is not an object, and an object
  // whose value is not an integer.
  const char* damaged[] = {"{not json", "[1, 2]", R"({"level": "three"})"};
  for (const char* text : damaged) {
    const auto dir = MakeTempDir("prefs");
    const auto file = dir / "prefs.json";
    std::ofstream(file) << text;
    Log::SetEcho(false);
    // Capture starts before the store is built, because the warning comes from loading in the
    // constructor.
    LogCapture log;
    Prefs p(file);
    EXPECT_FALSE(p.HasKey("level")) << text;
    EXPECT_TRUE(log.Contains("is damaged", LogLevel::Warning)) << text;
    int asideFiles = 0;
    for (auto& e : std::filesystem::directory_iterator(dir))
      asideFiles += e.path().filename().string().rfind("prefs.json.damaged-", 0) == 0;
    EXPECT_EQ(asideFiles, 1) << text;
    // With the damaged file moved away its name is free again, so saving works at once.
    p.SetInt("level", 1);
    EXPECT_TRUE(p.Save());
    std::filesystem::remove_all(dir);
  }
}

// Something in the save's place that is no sane file is set aside like a damaged save:
// read neither whole (a 3 GB file, /dev/zero) nor at all (a FIFO would hang the start).
TEST(Prefs, AnEntryThatIsNoSaveIsSetAsideAndWrittenAnew) {
  for (const BadEntry& bad : BadEntries()) {
    SCOPED_TRACE(bad.what);
    const auto dir = MakeTempDir("prefs");
    const auto file = dir / "prefs.json";
    bad.make(file);
    Log::SetEcho(false);
    LogCapture log;
    Prefs p(file);
    EXPECT_FALSE(p.unreadable());
    EXPECT_FALSE(p.HasKey("level"));
    EXPECT_TRUE(log.Contains(file.string(), LogLevel::Warning));
    p.SetInt("level", 2);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(Prefs(file).GetInt("level"), 2);
    std::filesystem::remove_all(dir);
  }
}

// Two stores on one folder would each save what they know and undo the other's progress:
// the second reads, plays on, never writes, and says so; once the first is gone the folder
// is free again.
TEST(Prefs, ASecondStoreOnTheSameFolderReadsButNeverWrites) {
  const auto dir = MakeTempDir("prefs-two");
  const auto file = dir / "prefs.json";
  Log::SetEcho(false);
  LogCapture log;
  {
    Prefs first(file);
    first.SetInt("coins", 500);
    ASSERT_TRUE(first.Save());
    Prefs second(file);
    EXPECT_TRUE(second.readOnly());
    EXPECT_TRUE(log.Contains("another game is using the saved data in " + dir.string(), LogLevel::Warning));
    EXPECT_EQ(second.GetInt("coins"), 500) << "it plays on the first one's progress";
    second.SetInt("coins", 40);
    EXPECT_FALSE(second.NeedsSave());
    EXPECT_FALSE(second.Save());
    first.SetInt("coins", 1000);
    ASSERT_TRUE(first.Save());
  }
  {
    Prefs after(file);
    EXPECT_FALSE(after.readOnly());
    EXPECT_EQ(after.GetInt("coins"), 1000);
  }
  // A holder the folder lock cannot see (another browser tab), named by the caller.
  Prefs told(file, "another tab of the game");
  EXPECT_TRUE(told.readOnly());
  EXPECT_TRUE(log.Contains("another tab of the game is using the saved data", LogLevel::Warning));
  EXPECT_EQ(told.GetInt("coins"), 1000);
  std::filesystem::remove_all(dir);
}

// A key of the wrong kind, or one far too big for any real save, costs that key only: the
// player's level and coins stay, and the original is kept beside the save.
TEST(Prefs, AKeyOfTheWrongKindLosesThatKeyOnly) {
  struct Case {
    const char* what;
    std::string badKeys;  // the JSON members that must go
    std::vector<std::string> keys;
    std::string logged;
  };
  const Case cases[] = {
      {"wrong types", R"("sound-enabled": "off", "vibrate": [1], "tutorial": 1.5, "zone": null)",
       {"sound-enabled", "vibrate", "tutorial", "zone"}, R"("sound-enabled" is the string "off")"},
      // Shown escaped: a NUL would cut the message short on a console.
      {"garbage", R"("g\u0000": "\u0000x")", {std::string("g\0", 2)}, R"("g\u0000" is the string "\u0000x")"},
      // As big as a browser lets the page store: over the old whole-file limit, and cut short
      // in the message.
      {"a 5 MB string", R"("junk": ")" + std::string(5'000'000, 'x') + "\"", {"junk"},
       R"("junk" is the string ")" + std::string(40, 'x') + R"("... (5000000 bytes))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto dir = MakeTempDir("prefs-key");
    const auto file = dir / "prefs.json";
    const std::string original = R"({"level": 7, "coins": 975, )" + c.badKeys + "}";
    std::ofstream(file) << original;
    Log::SetEcho(false);
    LogCapture log;
    Prefs p(file);
    EXPECT_EQ(p.GetInt("level"), 7);
    EXPECT_EQ(p.GetInt("coins"), 975);
    for (const std::string& key : c.keys) EXPECT_FALSE(p.HasKey(key)) << key;
    EXPECT_TRUE(log.Contains(c.logged, LogLevel::Warning));
    int copies = 0;
    for (auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().filename().string().rfind("prefs.json.damaged-", 0) == 0) {
        ++copies;
        EXPECT_TRUE(ReadText(e.path()) == original);
      }
    EXPECT_EQ(copies, 1);
    std::filesystem::remove_all(dir);
  }
}

// Counts log entries containing the text, not occurrences, so an entry that repeats it still
// counts once.
int Count(const LogCapture& log, const std::string& text) {
  int n = 0;
  for (auto& e : log.entries()) n += e.message.find(text) != std::string::npos;
  return n;
}

// A data folder that cannot hold the file: reported once, retried only after a change,
// and the values stay in the store for the rest of the run.
TEST(Prefs, UnsaveableFolderIsReportedOnceAndRetriedAfterTheNextChange) {
  struct Case {
    const char* name;
    std::filesystem::path (*folder)(const std::filesystem::path& root);
    const char* why;
  } cases[] = {
      {"a plain file", [](const std::filesystem::path& root) {
         std::ofstream(root / "data") << "x";
         return root / "data";
       }, "cannot be made"},
      {"under a plain file", [](const std::filesystem::path& root) {
         std::ofstream(root / "data") << "x";
         return root / "data" / "sneakling";
       }, "cannot be made"},
  };
  Log::SetEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto root = MakeTempDir("prefs-folder");
    const auto file = c.folder(root) / "prefs.json";
    LogCapture log;
    Prefs p(file);
    p.SetInt("currency", 40);
    EXPECT_TRUE(p.NeedsSave());
    EXPECT_FALSE(p.Save());
    EXPECT_FALSE(p.NeedsSave()) << "no retry before something changes";
    EXPECT_FALSE(p.Save());
    EXPECT_EQ(Count(log, "cannot save progress to " + file.string()), 1);
    EXPECT_TRUE(log.Contains(c.why, LogLevel::Error)) << (log.entries().empty() ? "" : log.entries()[0].message);
    p.SetInt("currency", 40);
    EXPECT_FALSE(p.NeedsSave()) << "writing the same value changes nothing";
    p.SetInt("currency", 45);
    EXPECT_TRUE(p.NeedsSave());
    EXPECT_FALSE(p.Save());
    EXPECT_EQ(Count(log, "cannot save progress"), 1) << "the same failure is not reported again";
    EXPECT_EQ(p.GetInt("currency"), 45);
    std::filesystem::remove_all(root);
  }
}

TEST(Prefs, EngineTriesAFailedSaveOnlyAfterTheNextChange) {
  Log::SetEcho(false);
  const auto root = MakeTempDir("prefs-engine");
  std::ofstream(root / "data") << "x";
  LogCapture log;
  {
    EngineOptions o;
    o.contentDir = SNEAKLING_FIXTURES_DIR;
    o.dataDir = root / "data";
    o.headless = true;
    Engine eng(o);
    eng.prefs().SetInt("level", 2);
    // Thirty frames give the engine thirty chances to save, yet one error is logged and the value
    // stays available in memory.
    eng.Run(30, 1.0f / 60.0f);
    EXPECT_EQ(Count(log, "cannot save progress"), 1);
    EXPECT_EQ(eng.prefs().GetInt("level"), 2);
    // A folder in the way now removed: the next change saves.
    std::filesystem::remove(root / "data");
    // Clearing the obstacle is not noticed by itself; the new value is what makes the next frame
    // try again.
    eng.prefs().SetInt("level", 3);
    eng.Run(1, 1.0f / 60.0f);
    EXPECT_FALSE(eng.prefs().dirty());
  }
  // Opened after the engine is gone, so the 3 is read from disk.
  EXPECT_EQ(Prefs(root / "data" / "prefs.json").GetInt("level"), 3);
  std::filesystem::remove_all(root);
}

// A file that is there but cannot be read is not damaged: it stays, and is not written over.
// (A folder in its place is no save at all: AnEntryThatIsNoSaveIsSetAsideAndWrittenAnew.)
TEST(Prefs, UnreadableFileIsLeftAsItIs) {
  Log::SetEcho(false);
  struct Case {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    bool needsNonRoot;
  } cases[] = {
      {"no read permission", [](const std::filesystem::path& file) {
         std::ofstream(file) << R"({"level": 4})";
         std::filesystem::permissions(file, std::filesystem::perms::none);
       }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && ::geteuid() == 0) continue;  // root reads whatever the permissions say
    const auto dir = MakeTempDir("prefs-unreadable");
    const auto file = dir / "prefs.json";
    c.make(file);
    LogCapture log;
    Prefs p(file);
    EXPECT_TRUE(p.unreadable());
    EXPECT_TRUE(log.Contains("cannot read saved data " + file.string(), LogLevel::Warning));
    EXPECT_EQ(p.GetInt("level", 1), 1) << "plays on defaults";
    p.SetInt("level", 9);
    EXPECT_FALSE(p.NeedsSave());
    EXPECT_FALSE(p.Save());
    for (auto& e : std::filesystem::directory_iterator(dir))
      EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << "not moved aside";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    if (!std::filesystem::is_directory(file)) {
      EXPECT_EQ(Prefs(file).GetInt("level"), 4);
    }
    std::filesystem::remove_all(dir);
  }
}

TEST(Prefs, IntegersBeyondTheStoreAreClampedWithAWarning) {
  Log::SetEcho(false);
  const auto dir = MakeTempDir("prefs-range");
  const auto file = dir / "prefs.json";
  // The value of huge is 2^64 - 1, too big even for a signed 64-bit integer; read as one it would
  // turn into -1 and miss the upper limit.
  std::ofstream(file) << R"({"currency": 99999999999, "debt": -99999999999, "huge": 18446744073709551615, "level": 3})";
  LogCapture log;
  Prefs p(file);
  EXPECT_EQ(p.GetInt("currency"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so negating it would not give
  // an int expression.
  EXPECT_EQ(p.GetInt("debt"), -2147483647 - 1);
  EXPECT_EQ(p.GetInt("huge"), 2147483647);
  EXPECT_EQ(p.GetInt("level"), 3);
  EXPECT_TRUE(log.Contains("\"currency\" is 99999999999, outside -2147483648..2147483647; using 2147483647",
                           LogLevel::Warning));
  // Three of the four values are out of range; level fits and must cause no warning.
  EXPECT_EQ(Count(log, "outside"), 3);
  EXPECT_FALSE(log.Contains("damaged"));
  std::filesystem::remove_all(dir);
}

TEST(Prefs, EngineSavesAtTheEndOfAFrame) {
  std::filesystem::path data;
  {
    TestEngine t;
    data = t.dataDir();
    t->prefs().SetInt("chapter", 2);
    t.Frames(1);
    // Read while the engine is still running, so the value must have been written by the frame and
    // not at shutdown.
    Prefs reread(data / "prefs.json");
    EXPECT_EQ(reread.GetInt("chapter"), 2);
  }
}

// A save is put together by hand during play; what it writes must stay what the JSON
// library prints, for every kind of key, including the ones it has to escape.
TEST(Prefs, SavedTextIsWhatTheJsonLibraryPrints) {
  const std::vector<std::map<std::string, int>> cases = {
      {},
      {{"level", 3}},
      {{"currency", -2147483647 - 1}, {"level", 2147483647}, {"tutorial_shown_2", 0}},
      // Each key the library escapes, beside a plain one, so that none hides another.
      {{"say \"hi\"", 1}, {"plain", 0}},
      {{"back\\slash", 2}, {"plain", 0}},
      {{"tab\tand\nline", 3}, {"plain", 0}},
      {{"\x01", 4}, {"plain", 0}},
      {{"\x7f", 5}, {"plain", 0}},
      {{"caf\xc3\xa9", 6}, {"plain", 0}},
  };
  const auto dir = MakeTempDir("prefs-text");
  const auto file = dir / "prefs.json";
  Prefs p(file);
  for (const auto& values : cases) {
    p.DeleteAll();
    // One store saving again and again, as in play: each save is the whole text anew.
    for (const auto& [k, v] : values) p.SetInt(k, v);
    p.SetInt("~last", 9);
    p.DeleteKey("~last");
    ASSERT_TRUE(p.Save());
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    EXPECT_EQ(text.str(), nlohmann::json(values).dump(2) + "\n") << "with " << values.size() << " keys";
  }
  std::filesystem::remove_all(dir);
}

TEST(Random, RangesKeepTheirEnds) {
  // A fixed seed makes the run repeatable. With 20000 draws from at most 11 values, missing an end
  // by chance is practically impossible.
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
  // Equal ends leave an empty half-open range, and the result is then the lower end.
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
  // Forcing is taken off again so that the alert below is tested against the switch alone.
  Log::SetForcedOn(false);
  Log::Alert(LogLevel::Error, "always");
  // Turns logging back on for the last message and for tests that run later in the same process.
  Log::SetEnabled(true);
  Log::Warning("back");
  EXPECT_FALSE(log.Contains("quiet"));
  EXPECT_TRUE(log.Contains("always", LogLevel::Error)) << "alerts pass the switch";
  EXPECT_TRUE(log.Contains("forced"));
  EXPECT_TRUE(log.Contains("back", LogLevel::Warning));
}

}  // namespace
}  // namespace engine
