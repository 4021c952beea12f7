#pragma once
// Files written whole or not at all, and reads that stop at a size a kind of file can have.
// Every writer of the game and its tools goes through here, so a full disk, a read-only
// folder or a folder in the way is one error naming the file, never a cut file or a "wrote".
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes `data` as the whole of `file`: into a temporary unique to this writer in the same
// folder, checked at every write and at the close, then renamed over `file`. `durable` waits
// for the disk before the rename (saves). A target that exists and is no regular file (a
// device such as /dev/stdout) is written in place, with the same checks. Returns empty on
// success, else what went wrong, naming the file; `file` is then as it was.
[[nodiscard]] std::string WriteFileWhole(const std::filesystem::path& file, std::string_view data,
                                         bool durable = false);

// WriteFileWhole for one file written again and again (a save): the temporary's name is
// made once, so writing a regular file, or one not there yet, allocates nothing. Any other
// entry in its place (a link, a device, a folder) goes the way WriteFileWhole goes.
class FileRewriter {
 public:
  FileRewriter() = default;
  explicit FileRewriter(std::filesystem::path file);
  [[nodiscard]] std::string Write(std::string_view data, bool durable);
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::string pattern_;     // <folder>/<name>.tmp-XXXXXX
  std::vector<char> name_;  // the copy mkstemp fills in
};

// What a cheap look says WriteFileWhole would refuse (a folder that is not there or is a
// file, a folder in the file's place), so a tool can say so before minutes of work; empty
// when nothing is in the way yet. A full disk still shows only at the write.
[[nodiscard]] std::string CheckWritable(const std::filesystem::path& file);

// Appends one line (a newline is added). A failed append is cut back to where the file
// ended, and a file found ending in a cut line gets a newline first, so no line is ever
// glued onto a broken one. Returns empty on success, else what went wrong.
[[nodiscard]] std::string AppendLine(const std::filesystem::path& file, std::string_view line);

// Whether `a` and `b` name one file (through links, "..", or another spelling); false when
// either does not exist yet. An output that is also an input must be refused before either
// is opened.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

struct FileRead {
  // Unfit: the entry is the wrong kind or too big, and may be replaced. Unreadable: it
  // looks like a file but cannot be read (permissions), so it may hold something good.
  enum class Status { Ok, Absent, Unfit, Unreadable };
  Status status = Status::Absent;
  std::string text;  // the contents when Ok
  std::string why;   // otherwise: what the entry is, naming it
  bool ok() const { return status == Status::Ok; }
};

// Reads `file` only when it is a regular file of at most `maxBytes`: a folder, a FIFO, a
// device (a link to /dev/zero) or an entry past the cap is refused without being opened
// for reading, so it can neither hang nor exhaust memory.
FileRead ReadFileBounded(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine
