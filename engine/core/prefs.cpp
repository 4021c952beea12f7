#include "engine/core/prefs.hpp"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/prefs_store.hpp"

namespace engine {

namespace fs = std::filesystem;

Prefs::Prefs(fs::path file) : file_(std::move(file)) { LoadFile(); }

void Prefs::LoadFile() {
  std::string reason;
  try {
    const std::optional<std::string> text = prefs_store::Read(file_);
    if (!text) return;
    const auto j = nlohmann::json::parse(*text);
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
  const std::string aside = prefs_store::SetAside(file_, fmt::format(".damaged-{}", stamp));
  Log::Warning(fmt::format("preferences file {} is damaged ({}); {} and started from defaults", file_.string(), reason,
                           aside.empty() ? std::string("could not move it aside") : "moved it to " + aside));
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
  std::string error;
  if (!prefs_store::Write(file_, nlohmann::json(values_).dump(2) + "\n", error)) {
    Log::Error(error);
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
