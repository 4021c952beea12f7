/*
 * Loads shared data assets from JSON on demand and keeps one instance per id. Load turns the id
 * into a file path, gets the parsed document from ReadJson, finds the named type in the registry
 * and creates the object, which Add registers before its fields are read. LoadAllIn gathers the
 * ids under a folder and sends the ones of the wanted type through Load. The reflection entries
 * for the base types are at the end.
 */
#include "engine/core/assets.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include "engine/core/component.hpp"
#include "engine/core/content_json_cache.hpp"
#include "engine/core/field_io.hpp"
#include "engine/core/json_file.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

Assets::Assets(fs::path contentDir) : contentDir_(std::move(contentDir)) {}

Assets::~Assets() {
  // The map is destroyed after this body, so during each OnDisable the other assets still exist.
  for (auto& [id, a] : assets_) a->OnDisable();
}

const json& Assets::ReadJson(const std::string& relativePath) {
  auto it = jsonCache_.find(relativePath);
  if (it != jsonCache_.end()) return *it->second;
  // A path is read once per Assets object, so a later edit of the file is not seen here. Entries
  // are not removed while it lives, which keeps returned references valid.
  return *jsonCache_.emplace(relativePath, ReadContentJson(contentDir_ / relativePath)).first->second;
}

Asset* Assets::Find(const std::string& id) const {
  auto it = assets_.find(id);
  return it == assets_.end() ? nullptr : it->second.get();
}

Asset* Assets::Add(const std::string& id, std::unique_ptr<Asset> asset) {
  asset->set_asset_id(id);
  // The default name is the last part of the id: "assets/events/GameStarted" gives "GameStarted",
  // and an id without a slash is used whole.
  if (asset->name().empty()) asset->set_name(id.substr(id.rfind('/') == std::string::npos ? 0 : id.rfind('/') + 1));
  Asset* raw = asset.get();
  // An asset already held under this id is destroyed here, so no pointer to it may still be in
  // use.
  assets_[id] = std::move(asset);
  return raw;
}

Asset* Assets::Load(const std::string& id, const TypeInfo* expected) {
  const std::string file = (contentDir_ / (id + ".json")).string();
  if (Asset* a = Find(id)) {
    // The typed Load casts without a check of its own, so an asset found in the map is checked
    // too.
    if (expected && a->type_info() && !a->type_info()->IsA(expected))
      throw ContentError::At(file, "/type", fmt::format("asset \"{}\" is a {}, expected a {}", id, a->type_info()->name,
                                                         expected->name));
    return a;
  }
  const json& j = ReadJson(id + ".json");
  LoadContext ctx(file, *this);
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
    ctx.Fail("expected an asset object with a \"type\" string");
  const std::string typeName = j["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Get().Find(typeName);
  static const TypeInfo* assetType = TypeOf<Asset>();
  if (!type || !type->create || !type->IsA(assetType)) {
    LoadContext::Step s(ctx, "type");
    ctx.Fail(fmt::format("unknown asset type \"{}\"", typeName));
  }
  if (expected && !type->IsA(expected)) {
    LoadContext::Step s(ctx, "type");
    ctx.Fail(fmt::format("asset \"{}\" is a {}, expected a {}", id, typeName, expected->name));
  }
  std::unique_ptr<Object> obj = type->create();
  std::unique_ptr<Asset> owned(static_cast<Asset*>(obj.release()));
  // Registered before its fields are read, so a nested Load of the same id returns this object
  // instead of recursing without end.
  Asset* raw = Add(id, std::move(owned));
  try {
    ReadFields(j, *type, static_cast<Object*>(raw), ctx, {"type"});
    ctx.RunDeferred();
  } catch (...) {
    // Without this a later Load would find the half-filled asset and return it as loaded.
    assets_.erase(id);
    throw;
  }
  raw->OnEnable();
  return raw;
}

std::vector<Asset*> Assets::LoadAllIn(const std::string& folder, const TypeInfo* type) {
  std::vector<std::string> ids;
  std::error_code ec;
  const fs::path dir = contentDir_ / folder;
  if (fs::is_directory(dir, ec))
    for (auto& entry : fs::recursive_directory_iterator(dir, ec))
      if (entry.is_regular_file() && entry.path().extension() == ".json") {
        fs::path rel = fs::relative(entry.path(), contentDir_, ec);
        rel.replace_extension();
        ids.push_back(rel.generic_string());
      }
  // Directory order is unspecified; sorting makes the load order and the result repeatable.
  std::sort(ids.begin(), ids.end());
  std::vector<Asset*> out;
  for (auto& id : ids) {
    const json& j = ReadJson(id + ".json");
    const TypeInfo* t = j.is_object() && j.contains("type") && j["type"].is_string()
                            ? TypeRegistry::Get().Find(j["type"].get<std::string>())
                            : nullptr;
    // The type is tested before Load, which would throw on a mismatch instead of skipping the
    // file.
    if (type && (!t || !t->IsA(type))) continue;
    out.push_back(Load(id, type));
  }
  return out;
}

ENGINE_REFLECT(Asset, "Asset") {}
ENGINE_REFLECT(Component, "Component") {
  type.ENGINE_METHOD(set_enabled);
}
ENGINE_REFLECT(Transform, "Transform") {
  type.base<Component>();
}

}  // namespace engine
