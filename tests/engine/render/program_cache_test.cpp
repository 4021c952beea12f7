// The on-disk program cache: an entry is taken only for its own key and intact bytes, and
// through a real GL context a refused entry is replaced by a fresh link.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/log.hpp"
#include "engine/desktop/sdl_platform.hpp"
#include "engine/render/gl_shader.hpp"
#include "engine/render/program_cache.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shaders.hpp"
#include "tests/support/bad_entries.hpp"
#include "tests/support/gl_driver.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

// The bytes include a zero and a value above 127, so code that treats them as text or stops at a
// NUL loses data. Each call returns an equal blob, which lets tests compare against a fresh one.
ProgramBlob SampleBlob() {
  ProgramBlob b;
  b.format = 0x8740;
  b.bytes = {1, 2, 3, 4, 5, 250, 0, 7};
  return b;
}

// Stream buffer iterators copy raw bytes, whitespace included. A file that cannot be opened reads
// as an empty string.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Replaces the whole file, so no tail of a longer entry survives. The stream closes on return,
// which puts the bytes in place before the next build reads them.
void WriteAll(const std::filesystem::path& p, const std::string& data) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(data.data(), static_cast<std::streamsize>(data.size()));
}

TEST(ProgramCacheKey, ChangesWithAnyPartAndWithWherePartsSplit) {
  const std::string base = ProgramCacheKey({"Mesa", "llvmpipe", "4.5", "vs", "fs"});
  EXPECT_EQ(base, ProgramCacheKey({"Mesa", "llvmpipe", "4.5", "vs", "fs"}));
  EXPECT_EQ(base.size(), 32u);
  EXPECT_NE(base, ProgramCacheKey({"Mesa", "llvmpipe", "4.6", "vs", "fs"}));
  EXPECT_NE(base, ProgramCacheKey({"Mesa", "llvmpipe", "4.5", "vs", "fs2"}));
  // Both lists join to "abc", so the key has to take in where each part ends and not just the
  // joined text.
  EXPECT_NE(ProgramCacheKey({"ab", "c"}), ProgramCacheKey({"a", "bc"}));
}

TEST(ProgramBlobFile, RoundTripsAndRefusesAnythingElse) {
  const std::string key = "k1";
  const std::string good = EncodeProgramBlob(key, SampleBlob());
  const auto back = DecodeProgramBlob(key, good);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->format, SampleBlob().format);
  EXPECT_EQ(back->bytes, SampleBlob().bytes);

  std::string flipped = good;
  // The payload sits at the end of the file, so this turns its last byte from 7 into 6. Key,
  // format and length all stay right, and only a check over the content can notice.
  flipped.back() = static_cast<char>(flipped.back() ^ 1);
  std::string badMagic = good;
  badMagic[0] = 'S';
  const struct {
    const char* what;
    std::string key;
    std::string data;
  } refused[] = {
      {"another key (stale sources or driver)", "k2", good},
      {"a key that only starts the same", "k", good},
      {"empty file", key, ""},
      {"wrong magic", key, badMagic},
      {"cut short", key, good.substr(0, good.size() - 3)},
      {"header only", key, good.substr(0, good.size() - SampleBlob().bytes.size())},
      {"trailing bytes", key, good + "x"},
      {"a flipped byte", key, flipped},
  };
  for (const auto& c : refused) EXPECT_FALSE(DecodeProgramBlob(c.key, c.data).has_value()) << c.what;
}

TEST(ProgramCacheFolder, StoresMakesTheFolderAndReadsBack) {
  // The nested folder does not exist yet: Load must take that as a plain miss, and Store must
  // create it.
  const auto dir = MakeTempDir("programs") / "nested";
  const ProgramCache cache(dir);
  EXPECT_FALSE(cache.Load("abc").has_value());
  cache.Store("abc", SampleBlob());
  const auto back = cache.Load("abc");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->bytes, SampleBlob().bytes);
  // No temporary neighbour may stay behind once a store is done.
  EXPECT_FALSE(std::filesystem::exists(cache.PathOf("abc").string() + ".tmp"));
  std::filesystem::remove_all(dir.parent_path());
}

// Whatever sits in an entry's place that is no sane file is passed over, never read (a FIFO
// would hang the start, /dev/zero or a huge file exhaust memory), and the next store puts a
// real entry there.
TEST(ProgramCacheFolder, AnEntryThatIsNoFileIsIgnoredAndReplaced) {
  const auto dir = MakeTempDir("programs");
  const ProgramCache cache(dir);
  for (const BadEntry& bad : BadEntries()) {
    SCOPED_TRACE(bad.what);
    bad.make(cache.PathOf("abc"));
    EXPECT_FALSE(cache.Load("abc").has_value());
    cache.Store("abc", SampleBlob());
    const auto back = cache.Load("abc");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->bytes, SampleBlob().bytes);
    // Clears the place for the next kind of bad entry, which is made at the same path.
    std::filesystem::remove_all(cache.PathOf("abc"));
  }
  std::filesystem::remove_all(dir);
}

TEST(ProgramCacheFolder, AFolderThatCannotHoldEntriesIsToldOnce) {
  const auto dir = MakeTempDir("programs");
  // A plain file in the folder's place stops writes even for a user whom permissions would not
  // stop.
  std::ofstream(dir / "plain") << "a file where the cache folder should be";
  const ProgramCache cache(dir / "plain");
  Log::SetEcho(false);
  LogCapture log;
  cache.Store("abc", SampleBlob());
  cache.Store("def", SampleBlob());
  int told = 0;
  for (const LogEntry& e : log.entries()) told += e.message.find("cannot write " + cache.PathOf("abc").string()) != std::string::npos;
  // Both stores fail, but only the first is reported. The total of one entry below also rules out
  // a second message in other words.
  EXPECT_EQ(told, 1);
  EXPECT_EQ(log.entries().size(), 1u);
  std::filesystem::remove_all(dir);
}

// Runs the cache against a real context. The engine is a member and the shaders are locals of the
// test, so the programs are released while the engine still exists.
class ProgramCacheGl : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: offscreen mode is chosen before the window is made, and the platform is
    // in place before the renderer starts GL on it.
    UseOffscreenGl();
    WindowOptions w;
    w.vsync = false;
    eng_->GetService<PlatformService>().Set(std::make_unique<SdlPlatform>(w));
    eng_->GetService<Renderer>().InitGl();  // marks the context alive for the programs
  }
  TestEngine eng_;
};

TEST_F(ProgramCacheGl, SecondBuildTakesTheKeptProgramAndABadEntryIsRelinkedAndRewritten) {
  const ProgramCache cache(eng_.dataDir() / "programs");
  GlShader first;
  // A cold start: the program is linked from source, and the build leaves an entry in the folder
  // if the driver can give its binary back.
  first.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment, &cache);
  EXPECT_FALSE(first.fromCache());
  std::vector<std::filesystem::path> entries;
  if (std::filesystem::exists(eng_.dataDir() / "programs"))
    for (const auto& e : std::filesystem::directory_iterator(eng_.dataDir() / "programs")) entries.push_back(e.path());
  if (entries.empty()) GTEST_SKIP() << "this driver offers no program binary format";
  // One program must leave exactly one file, whose stem is used below as its key.
  ASSERT_EQ(entries.size(), 1u);
  const std::string kept = ReadAll(entries[0]);

  GlShader second;
  second.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment, &cache);
  EXPECT_TRUE(second.fromCache());
  EXPECT_NE(second.id(), 0u);
  EXPECT_GE(second.Uniform("uLightViewProj"), 0);  // a usable program, not an empty one

  // A well-formed entry whose blob the driver cannot use: built from source, entry replaced.
  const std::string key = entries[0].stem().string();
  ProgramBlob junk;
  // Keeping the driver's own format and encoding under the right key gets the junk past every
  // check of the cache, so the refusal has to come from the driver itself.
  junk.format = DecodeProgramBlob(key, kept)->format;
  junk.bytes.assign(64, 0xab);
  WriteAll(entries[0], EncodeProgramBlob(key, junk));
  GlShader third;
  third.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment, &cache);
  EXPECT_FALSE(third.fromCache());
  EXPECT_NE(third.id(), 0u);
  const auto rewritten = DecodeProgramBlob(key, ReadAll(entries[0]));
  ASSERT_TRUE(rewritten.has_value());
  // Decoding alone proves nothing, since the junk was well formed too. Different bytes show that
  // the third build stored its fresh link.
  EXPECT_NE(rewritten->bytes, junk.bytes);

  // A key of other sources never reads this entry.
  GlShader lit;
  lit.Build("lit", shaders::kLitVertex, shaders::kLitFragment, &cache);
  EXPECT_FALSE(lit.fromCache());
}

}  // namespace
}  // namespace engine
