// Whole-file writes, checked appends and bounded reads, against the faults a player's disk
// has: full, a file where a folder should be, a folder or a device in a file's place.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/file_write.hpp"
#include "tests/support/bad_entries.hpp"
#include "tests/support/test_engine.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs `body` in a child whose files may grow to `limit` bytes, as on a full disk; the
// child's exit status is 0 when `body` returned true.
bool UnderFileSizeLimit(rlim_t limit, const std::function<bool()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit r{limit, limit};
    setrlimit(RLIMIT_FSIZE, &r);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool OnlyEntry(const fs::path& dir, const std::string& name) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    ++n;
    if (e.path().filename() != name) return false;
  }
  return n == 1;
}

class FileWrite : public ::testing::Test {
 protected:
  void SetUp() override { dir = MakeTempDir("file-write"); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(FileWrite, ReplacesTheWholeFileAndKeepsALinkPointingWhereItDid) {
  const fs::path file = dir / "out.json";
  ASSERT_EQ(WriteFileWhole(file, "first, and longer\n"), "");
  ASSERT_EQ(WriteFileWhole(file, "second\n", true), "");
  EXPECT_EQ(ReadText(file), "second\n");
  EXPECT_TRUE(OnlyEntry(dir, "out.json"));
  fs::create_symlink(file, dir / "link");
  ASSERT_EQ(WriteFileWhole(dir / "link", "through the link\n"), "");
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  EXPECT_EQ(ReadText(file), "through the link\n");
}

TEST_F(FileWrite, AFailedWriteNamesTheFileAndLeavesTheOldOneWhole) {
  const fs::path file = dir / "out.json";
  ASSERT_EQ(WriteFileWhole(file, "old\n"), "");
  std::ofstream(dir / "plain") << "x";
  fs::create_directories(dir / "folder");
  struct Case {
    fs::path target;
    std::string says;
  };
  const Case cases[] = {
      {dir / "missing" / "out.json", "does not exist"},
      {dir / "plain" / "out.json", "Not a directory"},
      {dir / "folder", "it is a folder"},
      {"/dev/full", "No space left on device"},
  };
  for (const Case& c : cases) {
    const std::string why = WriteFileWhole(c.target, "new\n");
    EXPECT_NE(why.find("cannot write " + c.target.string()), std::string::npos) << why;
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
  // A full disk: nothing of the new text, no temporary left behind.
  EXPECT_TRUE(UnderFileSizeLimit(1024, [&] {
    const std::string why = WriteFileWhole(file, std::string(64 * 1024, 'n'));
    return why.find("cannot write " + file.string()) != std::string::npos;
  }));
  EXPECT_EQ(ReadText(file), "old\n");
  EXPECT_EQ(ReadText(dir / "plain"), "x");
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  fs::remove(dir / "plain");
  fs::remove(dir / "folder");
  EXPECT_TRUE(OnlyEntry(dir, "out.json"));
}

TEST_F(FileWrite, AFailedAppendLeavesNoCutLineForTheNextToGlueOnto) {
  const fs::path file = dir / "events.jsonl";
  ASSERT_EQ(AppendLine(file, R"({"n": 1})"), "");
  EXPECT_TRUE(UnderFileSizeLimit(64, [&] { return !AppendLine(file, std::string(1000, 'x')).empty(); }));
  ASSERT_EQ(AppendLine(file, R"({"n": 2})"), "");
  EXPECT_EQ(ReadText(file), "{\"n\": 1}\n{\"n\": 2}\n");
  // A line cut by a crash, not by us, is ended before the next one starts.
  std::ofstream(file, std::ios::app) << R"({"n": 3, "cut)";
  ASSERT_EQ(AppendLine(file, R"({"n": 4})"), "");
  EXPECT_EQ(ReadText(file), "{\"n\": 1}\n{\"n\": 2}\n{\"n\": 3, \"cut\n{\"n\": 4}\n");
  EXPECT_NE(AppendLine(dir, "x").find(dir.string()), std::string::npos);
}

TEST_F(FileWrite, BoundedReadsTakeOnlyRegularFilesOfASaneSize) {
  std::ofstream(dir / "good") << "ok";
  const FileRead good = ReadFileBounded(dir / "good", 100);
  EXPECT_TRUE(good.ok()) << good.why;
  EXPECT_EQ(good.text, "ok");
  EXPECT_EQ(ReadFileBounded(dir / "absent", 100).status, FileRead::Status::Absent);
  std::ofstream(dir / "big") << std::string(101, 'b');
  EXPECT_EQ(ReadFileBounded(dir / "big", 100).status, FileRead::Status::Unfit);
  for (const BadEntry& bad : BadEntries()) {
    SCOPED_TRACE(bad.what);
    const fs::path entry = dir / "entry";
    bad.make(entry);
    const FileRead r = ReadFileBounded(entry, 100);
    EXPECT_EQ(r.status, FileRead::Status::Unfit) << r.why;
    EXPECT_NE(r.why.find(entry.string()), std::string::npos) << r.why;
    fs::remove_all(entry);
  }
}

}  // namespace
}  // namespace engine
