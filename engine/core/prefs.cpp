#include "engine/core/prefs.hpp"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/log.hpp"

namespace engine {

namespace fs = std::filesystem;

Prefs::Prefs(fs::path file) : file_(std::move(file)) { LoadFile(); }

void Prefs::LoadFile() {
  std::error_code ec;
  if (file_.empty() || !fs::exists(file_, ec)) return;
  std::ifstream in(file_);
  std::string reason;
  try {
    const auto j = nlohmann::json::parse(in);
    if (!j.is_object()) throw std::runtime_error("expected a JSON object of integers");
    for (auto& [k, v] : j.items()) {
      if (!v.is_number_integer()) throw std::runtime_error(fmt::format("key \"{}\": expected an integer", k));
      values_[k] = v.get<int>();
    }
    return;
  } catch (const std::exception& e) {
    reason = e.what();
  }
  values_.clear();
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
  fs::path aside = file_;
  aside += fmt::format(".damaged-{}", stamp);
  fs::rename(file_, aside, ec);
  Log::Warning(fmt::format("preferences file {} is damaged ({}); moved it to {} and started from defaults",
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
  dirty_ = true;
}

bool Prefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Prefs::DeleteKey(const std::string& key) {
  if (values_.erase(key)) dirty_ = true;
}

void Prefs::DeleteAll() {
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

bool Prefs::Save() {
  if (!dirty_ || file_.empty()) return true;
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  fs::path tmp = file_;
  tmp += ".tmp";
  {
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
      Log::Error(fmt::format("cannot write preferences to {}", tmp.string()));
      return false;
    }
    const std::string text = nlohmann::json(values_).dump(2) + "\n";
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
                    (!durable || ::fsync(fileno(f)) == 0);
    std::fclose(f);
    if (!ok) {
      Log::Error(fmt::format("cannot write preferences to {}", tmp.string()));
      return false;
    }
  }
  fs::rename(tmp, file_, ec);
  if (ec) {
    Log::Error(fmt::format("cannot replace {}: {}", file_.string(), ec.message()));
    return false;
  }
  dirty_ = false;
  return true;
}

fs::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "sneakling";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/sneakling";
  return fs::current_path() / "sneakling-data";
}

}  // namespace engine
