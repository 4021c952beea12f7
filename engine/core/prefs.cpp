#include "engine/core/prefs.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <iterator>

#include "engine/core/field_io.hpp"
#include "engine/core/file_write.hpp"
#include "engine/core/folder_lock.hpp"
#include "engine/core/json_file.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Far beyond any real save (a few dozen keys), small enough to read at start-up, and above
// what a browser's storage holds, so that one oversized key costs that key only.
constexpr std::size_t kMaxSaveBytes = 16u << 20;

// Where a damaged save is kept: beside it, stamped with the time.
fs::path AsidePath(const fs::path& file) {
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
  fs::path aside = file;
  aside += fmt::format(".damaged-{}", stamp);
  return aside;
}

// Some keys were of the wrong kind and are dropped: the original is kept beside the file.
void KeepDamagedCopy(const fs::path& file, const std::string& text, const std::vector<std::string>& lost) {
  std::string keys;
  for (const std::string& l : lost) keys += (keys.empty() ? "" : ", ") + l;
  const fs::path copy = AsidePath(file);
  const std::string kept = WriteFileWhole(copy, text);
  Log::Alert(LogLevel::Warning,
             fmt::format("saved data {} is damaged at {}; expected integers; those keys start from their defaults and "
                         "the rest is kept ({})", file.string(), keys,
                         kept.empty() ? "the original is in " + copy.string() : "no copy of the original: " + kept));
}
}  // namespace

Prefs::Prefs(fs::path file, const std::string& heldBy)
    : file_(std::move(file)), folder_(file_.parent_path()), writer_(file_) {
  text_.reserve(4096);
  if (!file_.empty()) {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    lock_ = FolderLock(file_.parent_path().empty() ? fs::path(".") : file_.parent_path());
    if (lock_.busy() || !heldBy.empty()) {
      // Two writers would each save only what they know and undo the other's progress.
      readOnly_ = true;
      Log::Alert(LogLevel::Warning, fmt::format("{} is using the saved data in {}; this one plays on it without saving",
                                                heldBy.empty() ? "another game" : heldBy, file_.parent_path().string()));
    }
  }
  LoadFile();
}

void Prefs::LoadFile() {
  if (file_.empty()) return;
  std::error_code ec;
  const bool exists = fs::exists(file_, ec);
  if (ec) {
    // The folder cannot be searched: the file may well be there and intact.
    unreadable_ = true;
    Log::Alert(LogLevel::Warning, fmt::format("cannot look for saved data {} ({}); playing on defaults and "
                                              "leaving it as it is", file_.string(), ec.message()));
    return;
  }
  if (!exists) return;
  const FileRead read = ReadFileBounded(file_, kMaxSaveBytes);
  if (read.status == FileRead::Status::Unreadable) {
    unreadable_ = true;
    Log::Alert(LogLevel::Warning, fmt::format("cannot read saved data: {}; playing on defaults, and it is not "
                                              "written over", read.why));
    return;
  }
  if (read.status == FileRead::Status::Absent) return;  // gone since the look
  const std::string& text = read.text;
  std::string reason;
  try {
    // A folder, a FIFO or a huge entry in its place is no save: moved aside like a damaged one.
    if (read.status == FileRead::Status::Unfit) throw std::runtime_error(read.why);
    const auto j = ParseJsonText(text, file_.string());
    if (!j.is_object()) throw std::runtime_error("expected a JSON object of integers");
    std::vector<std::string> lost;
    for (auto& [k, v] : j.items()) {
      // One key of the wrong kind costs that key only, never the player's level and coins.
      if (!v.is_number_integer()) {
        lost.push_back(fmt::format("{} is {}", QuoteText(k), DescribeJson(v)));
        continue;
      }
      // Out of the store's range: clamp, never wrap (a coin count must not turn negative).
      constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
      const bool tooBig = v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)
                                                 : v.get<std::int64_t>() > hi;
      const bool tooSmall = !v.is_number_unsigned() && v.get<std::int64_t>() < lo;
      if (tooBig || tooSmall) {
        values_[k] = tooBig ? static_cast<int>(hi) : static_cast<int>(lo);
        Log::Alert(LogLevel::Warning, fmt::format("saved data {}: {} is {}, outside {}..{}; using {}",
                                                  file_.string(), QuoteText(k), v.dump(), lo, hi, values_[k]));
        continue;
      }
      values_[k] = static_cast<int>(v.get<std::int64_t>());
    }
    if (!lost.empty()) KeepDamagedCopy(file_, text, lost);
    return;
  } catch (const std::exception& e) {
    reason = e.what();
  }
  values_.clear();
  const fs::path aside = AsidePath(file_);
  fs::rename(file_, aside, ec);
  if (ec) {
    // Kept in place: the next save replaces it, which is what a damaged file gets anyway.
    Log::Alert(LogLevel::Warning, fmt::format("saved data {} is damaged ({}) and could not be moved aside ({}); "
                                              "started from defaults", file_.string(), reason, ec.message()));
    return;
  }
  Log::Alert(LogLevel::Warning, fmt::format("saved data {} is damaged ({}); moved it to {} and started from defaults",
                                            file_.string(), reason, aside.string()));
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted && it->second == value) return;
  it->second = value;
  Changed();
}

bool Prefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Prefs::DeleteKey(const std::string& key) {
  if (values_.erase(key)) Changed();
}

void Prefs::DeleteAll() {
  if (!values_.empty()) Changed();
  values_.clear();
}

// dirty_ stays set, so the data still waits to be saved, while failed_ makes NeedsSave() false
// until Changed() clears it. A run of failures alerts once, because reported_ outlasts new
// changes.
bool Prefs::Fail(const std::string& why) {
  failed_ = true;
  if (!reported_)
    Log::Alert(LogLevel::Error, fmt::format("cannot save progress to {}: {}; playing on, and trying again at the next "
                                            "change", file_.string(), why));
  reported_ = true;
  return false;
}

bool Prefs::WritePlainText() {
  text_.clear();
  if (values_.empty()) {
    text_ += "{}\n";
    return true;
  }
  text_ += "{\n";
  bool first = true;
  for (const auto& [key, value] : values_) {
    for (const char c : key)
      if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
    if (!first) text_ += ",\n";
    first = false;
    fmt::format_to(std::back_inserter(text_), "  \"{}\": {}", key, value);
  }
  text_ += "\n}\n";
  return true;
}

bool Prefs::Save() {
  if (!dirty_ || file_.empty()) return true;
  if (unreadable_ || readOnly_) return false;  // the file on disk may hold more than this run knows
  struct stat st {};
  if (folder_.empty() || ::stat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec || !fs::is_directory(folder_, ec))
      return Fail(fmt::format("the data folder {} cannot be made ({})", folder_.string(),
                              ec ? ec.message() : std::string("a file of that name is in the way")));
  }
  if (!WritePlainText()) text_ = nlohmann::json(values_).dump(2) + "\n";
  if (std::string why = writer_.Write(text_, durable); !why.empty()) return Fail(why);
  dirty_ = false;
  failed_ = false;
  reported_ = false;
  return true;
}

// A variable that is set but empty counts as unset; with neither usable, the folder goes under the
// current directory.
fs::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "sneakling";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/sneakling";
  return fs::current_path() / "sneakling-data";
}

}  // namespace engine
