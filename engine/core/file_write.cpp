/*
 * Replaces, appends to and reads files through POSIX calls, handing failures back as text that
 * names the file. WriteFileWhole and FileRewriter::Write build the new contents in a temporary
 * beside the target and rename it into place, while an existing device or pipe is written directly
 * by WriteInPlace. WriteAll carries the bytes for these paths and for AppendLine, and Why words
 * the errno. Writers return an empty string on success; ReadFileBounded reports through a status.
 */
#include "engine/core/file_write.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Why(const fs::path& file, int err) {
  // The temporary and an appended file are created by the call itself, so ENOENT points at the
  // folder. A bare name such as save.json has an empty parent_path, shown as a dot.
  if (err == ENOENT)
    return fmt::format("cannot write {}: its folder {} does not exist", file.string(),
                       file.parent_path().empty() ? std::string(".") : file.parent_path().string());
  return fmt::format("cannot write {}: {}", file.string(), std::strerror(err));
}

// Writes all of `data`; the errno of the first failure, or 0.
int WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // A write may take only part of the data: if 60 of 100 bytes are taken, the next round offers
    // the other 40.
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // Zero bytes taken would leave the data as it was and the loop spinning, so it counts as a
    // full disk.
    if (n == 0) return ENOSPC;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

std::string WriteInPlace(const fs::path& file, std::string_view data) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return Why(file, errno);
  int err = WriteAll(fd, data);
  // Some file systems report a failed write only at the close; an earlier error is kept as the
  // first cause.
  if (::close(fd) != 0 && err == 0) err = errno;
  return err ? Why(file, err) : std::string();
}

// Writes `data` into the temporary made from the pattern in `name` (mkstemp fills it in),
// then renames it over `target`; errors name `file`.
std::string WriteThroughTemporary(const fs::path& file, const fs::path& target, char* name, mode_t mode,
                                  std::string_view data, bool durable) {
  const int fd = ::mkstemp(name);
  if (fd < 0) return Why(file, errno);
  int err = WriteAll(fd, data);
  // mkstemp creates the file with mode 0600, so the wanted mode is set before the rename puts it
  // in place.
  if (err == 0 && ::fchmod(fd, mode) != 0) err = errno;
  // Syncing ahead of the rename keeps a power loss from leaving the target's name on data that
  // never reached the disk.
  if (err == 0 && durable && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && std::rename(name, target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(name);
    return Why(file, err);
  }
  return {};
}

std::string TemporaryPattern(const fs::path& target) {
  // A rename cannot cross file systems, so the temporary sits in the target's own folder.
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  return (folder / (target.filename().string() + ".tmp-XXXXXX")).string();
}

}  // namespace

std::string WriteFileWhole(const fs::path& file, std::string_view data, bool durable) {
  fs::path target = file;
  struct stat st {};
  mode_t mode = 0644;
  if (::stat(file.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return fmt::format("cannot write {}: it is a folder", file.string());
    // A rename would put a regular file where the device or pipe was.
    if (!S_ISREG(st.st_mode)) return WriteInPlace(file, data);
    mode = st.st_mode & 07777;
    // A link keeps pointing where it did: the file it names is replaced.
    std::error_code ec;
    if (fs::is_symlink(file, ec)) {
      const fs::path resolved = fs::canonical(file, ec);
      if (!ec) target = resolved;
    }
  }
  const std::string pattern = TemporaryPattern(target);
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  return WriteThroughTemporary(file, target, name.data(), mode, data, durable);
}

// file_ is declared before pattern_, so it is already set when the pattern is built from it.
FileRewriter::FileRewriter(fs::path file) : file_(std::move(file)), pattern_(TemporaryPattern(file_)) {
  name_.assign(pattern_.begin(), pattern_.end());
  name_.push_back('\0');
}

std::string FileRewriter::Write(std::string_view data, bool durable) {
  struct stat st {};
  mode_t mode = 0644;
  // lstat sees a link itself, where stat would see the file behind it. A link thus goes to
  // WriteFileWhole, which resolves it, instead of being replaced by the rename below.
  if (::lstat(file_.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return WriteFileWhole(file_, data, durable);
    mode = st.st_mode & 07777;
  }
  // mkstemp wrote the last name over the pattern's X's.
  std::copy(pattern_.begin(), pattern_.end(), name_.begin());
  return WriteThroughTemporary(file_, file_, name_.data(), mode, data, durable);
}

std::string CheckWritable(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return fmt::format("cannot write {}: it is a folder", file.string());
    return {};
  }
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  if (::stat(folder.c_str(), &st) != 0) return Why(file, errno);
  if (!S_ISDIR(st.st_mode)) return Why(file, ENOTDIR);
  return {};
}

std::string AppendLine(const fs::path& file, std::string_view line) {
  const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Why(file, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return Why(file, err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fmt::format("cannot append to {}: it is not a regular file", file.string());
  }
  const off_t before = st.st_size;
  // One write of the whole line; a short line (an analytics event) is put together on the stack.
  char small[512];
  std::string large;
  // Two extra bytes leave room for a newline on each side: a 510-byte line needs 512 and still
  // fits the stack buffer, a 511-byte one goes to the string.
  const std::size_t size = line.size() + 2;
  char* text = small;
  if (size > sizeof small) {
    large.resize(size);
    text = large.data();
  }
  std::size_t n = 0;
  if (before > 0) {
    char last = '\n';
    if (::pread(fd, &last, 1, before - 1) == 1 && last != '\n') text[n++] = '\n';
  }
  std::copy(line.begin(), line.end(), text + n);
  n += line.size();
  text[n++] = '\n';
  int err = WriteAll(fd, std::string_view(text, n));
  if (err != 0 && ::ftruncate(fd, before) != 0) {
    // The cut line stays; the next append starts on a fresh line anyway.
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  return err ? Why(file, err) : std::string();
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  const bool same = fs::equivalent(a, b, ec);
  return !ec && same;
}

FileRead ReadFileBounded(const fs::path& file, std::size_t maxBytes) {
  FileRead r;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    // The status starts as Absent, so a missing entry returns as it is, with no reason text.
    if (errno == ENOENT || errno == ENOTDIR) return r;
    r.status = FileRead::Status::Unreadable;
    r.why = fmt::format("{} cannot be looked at ({})", file.string(), std::strerror(errno));
    return r;
  }
  // Holds for the refusals below; a failed open or read changes it to Unreadable, and only a
  // complete read ends in Ok.
  r.status = FileRead::Status::Unfit;
  if (!S_ISREG(st.st_mode)) {
    r.why = fmt::format("{} is {}, not a regular file", file.string(), S_ISDIR(st.st_mode) ? "a folder"
                                                                        : S_ISFIFO(st.st_mode) ? "a FIFO"
                                                                                               : "a device or socket");
    return r;
  }
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    r.why = fmt::format("{} is {} bytes, more than the {} such a file can have", file.string(), st.st_size, maxBytes);
    return r;
  }
  // Non-blocking, so an entry swapped for a FIFO after the look cannot hang the open.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    r.status = FileRead::Status::Unreadable;
    r.why = fmt::format("{} cannot be opened ({})", file.string(), std::strerror(errno));
    return r;
  }
  // Looks at the opened descriptor, since the path may have come to name another entry after the
  // stat.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    r.why = fmt::format("{} changed into something other than a regular file", file.string());
    return r;
  }
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      r.status = FileRead::Status::Unreadable;
      r.why = fmt::format("{} cannot be read ({})", file.string(), std::strerror(err));
      return r;
    }
    if (n == 0) break;
    // The file may have grown since its size was taken, so the cap is checked before each append:
    // with maxBytes 10000 and 8192 bytes held, a read of 1808 is kept and one of 1809 refused.
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
      ::close(fd);
      r.why = fmt::format("{} grew past the {} bytes such a file can have", file.string(), maxBytes);
      return r;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  r.status = FileRead::Status::Ok;
  r.text = std::move(text);
  return r;
}

}  // namespace engine
