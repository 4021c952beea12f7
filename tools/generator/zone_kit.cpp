/*
 * Looks up a zone in levels/zones.json and gathers the size of each furniture prefab it lists, so
 * that the layout can keep pieces apart. The sizes come from the prefabs' own box colliders. The
 * problems tested for here are thrown as ContentError naming the file and the place in it, which
 * Generate turns into a refusal.
 */
#include "tools/generator/zone_kit.hpp"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/load_context.hpp"

namespace generator {

using nlohmann::json;

namespace {

// The parse is told not to throw: bad JSON gives a discarded value and an unopened file a null.
// Neither is an object, so both end in the same error.
json ReadObject(const std::filesystem::path& file) {
  std::ifstream in(file);
  json doc = in ? json::parse(in, nullptr, false) : json();
  if (!doc.is_object()) throw engine::ContentError(fmt::format("{}: at /: expected a JSON object", file.string()));
  return doc;
}

KitPiece ReadPiece(const std::filesystem::path& contentDir, const std::string& prefab, const std::string& where) {
  const std::filesystem::path file = contentDir / "prefabs" / "furniture" / (prefab + ".json");
  // Tested before reading so that a misspelt name is reported at its entry in zones.json, through
  // where, and not as a fault of the prefab file.
  if (!std::filesystem::exists(file))
    throw engine::ContentError(fmt::format("{}: no prefab \"{}\" in {}; expected a furniture prefab's name", where, prefab,
                                           file.parent_path().string()));
  const json doc = ReadObject(file);
  // doc is const, and [] on a const object must not be given a missing key, hence contains first.
  const json* root = doc.contains("root") ? &doc["root"] : nullptr;
  if (root && root->contains("components"))
    for (const json& c : (*root)["components"])
      if (c.value("type", "") == "BoxCollider" && c.contains("size") && c["size"].is_array() && c["size"].size() == 3) {
        // The first box collider with three sizes wins. They are taken as x, y and z: width,
        // height and depth.
        KitPiece p;
        p.prefab = prefab;
        p.width = c["size"][0].get<float>();
        p.height = c["size"][1].get<float>();
        p.depth = c["size"][2].get<float>();
        return p;
      }
  throw engine::ContentError(fmt::format("{}: at /root/components: no BoxCollider with a \"size\"; the generator keeps "
                                         "furniture apart by its collider",
                                         file.string()));
}

}  // namespace

ZoneKit ReadZoneKit(const std::filesystem::path& contentDir, const std::string& zone) {
  const std::filesystem::path file = contentDir / "levels" / "zones.json";
  const json doc = ReadObject(file);
  if (!doc.contains(zone)) {
    std::string names;
    // Plain json keeps its keys sorted, so the names are listed alphabetically.
    for (auto& [k, v] : doc.items()) names += names.empty() ? k : ", " + k;
    throw engine::ContentError(fmt::format("{}: at /{}: no such zone; expected one of {}", file.string(), zone, names));
  }
  const json& z = doc[zone];
  if (!z.contains("furniture") || !z["furniture"].is_array() || z["furniture"].empty())
    throw engine::ContentError(fmt::format("{}: at /{}/furniture: the zone lists no furniture; expected an array of "
                                           "prefab names from prefabs/furniture/ for the generator to place",
                                           file.string(), zone));
  ZoneKit kit;
  kit.zone = zone;
  // Goes by index so that an error can name the entry, as in /zone/furniture/2. The order matters
  // as well: the layout draws pieces by position, so reordering the list changes the levels a seed
  // gives. A name listed twice stays as two pieces.
  for (std::size_t i = 0; i < z["furniture"].size(); ++i) {
    const json& name = z["furniture"][i];
    const std::string where = fmt::format("{}: at /{}/furniture/{}", file.string(), zone, i);
    if (!name.is_string()) throw engine::ContentError(where + ": expected a prefab's name");
    kit.pieces.push_back(ReadPiece(contentDir, name.get<std::string>(), where));
  }
  return kit;
}

}  // namespace generator
