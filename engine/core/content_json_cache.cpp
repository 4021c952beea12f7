#include "engine/core/content_json_cache.hpp"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/json_file.hpp"

namespace engine {

namespace {

struct Entry {
  std::size_t size = 0;
  std::size_t hash = 0;
  std::shared_ptr<const nlohmann::json> doc;
};

struct Cache {
  std::mutex mutex;
  std::unordered_map<std::string, Entry> entries;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

std::shared_ptr<const nlohmann::json> ReadContentJson(const std::filesystem::path& file) {
  // Reading and hashing a file costs a small part of parsing it.
  const std::string text = ReadJsonText(file);
  const std::size_t hash = std::hash<std::string_view>{}(text);
  const std::string key = file.lexically_normal().string();
  Cache& cache = TheCache();
  {
    std::lock_guard<std::mutex> lock(cache.mutex);
    const auto it = cache.entries.find(key);
    if (it != cache.entries.end() && it->second.size == text.size() && it->second.hash == hash) return it->second.doc;
  }
  // Parsed outside the lock: two engines reading one file at once both parse it, which is
  // only wasted work.
  auto doc = std::make_shared<const nlohmann::json>(ParseJsonText(text, file.string()));
  std::lock_guard<std::mutex> lock(cache.mutex);
  cache.entries[key] = Entry{text.size(), hash, doc};
  return doc;
}

}  // namespace engine
