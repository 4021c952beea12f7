#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/reflect.hpp"

namespace engine {

// The shared asset database. An asset id is its file's path under content/ without
// ".json" ("assets/events/GameStarted"); the file names its type and sets its fields.
class Assets {
 public:
  explicit Assets(std::filesystem::path contentDir);
  ~Assets();

  const std::filesystem::path& contentDir() const { return contentDir_; }

  // Loads on first use; throws ContentError for bad content. `T` must match the file's type.
  Asset* Load(const std::string& id, const TypeInfo* expected = nullptr);
  template <class T>
  T* Load(const std::string& id) {
    return static_cast<T*>(Load(id, TypeOf<T>()));
  }
  // Like Load but null (with the error logged) instead of throwing.
  template <class T>
  T* TryLoad(const std::string& id) {
    try {
      return Load<T>(id);
    } catch (const ContentError& e) {
      Log::Error(e.what());
      return nullptr;
    }
  }

  // Every asset of type T (or a subtype) among the files of one folder, e.g. "resources".
  template <class T>
  std::vector<T*> LoadAll(const std::string& folder) {
    std::vector<T*> out;
    for (Asset* a : LoadAllIn(folder, TypeOf<T>()))
      if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
    return out;
  }
  std::vector<Asset*> LoadAllIn(const std::string& folder, const TypeInfo* type);

  // Registers an asset made in code under an id (tests, generated assets).
  Asset* Add(const std::string& id, std::unique_ptr<Asset> asset);
  Asset* Find(const std::string& id) const;

  // Parsed JSON of a content file, cached; throws ContentError with the file named.
  const nlohmann::json& ReadJson(const std::string& relativePath);

 private:
  std::filesystem::path contentDir_;
  std::map<std::string, std::unique_ptr<Asset>> assets_;
  std::map<std::string, std::shared_ptr<const nlohmann::json>> jsonCache_;
  std::vector<std::string> loading_;
};

}  // namespace engine
