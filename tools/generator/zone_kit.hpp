#pragma once
// What a zone lends the generator: the furniture prefabs listed under the zone's
// "furniture" in content/levels/zones.json, each with the footprint and height of its
// root BoxCollider, so pieces can be set against walls and kept off the ways through.
#include <filesystem>
#include <string>
#include <vector>

namespace generator {

struct KitPiece {
  std::string prefab;
  float width = 1, depth = 1, height = 1;  // along the piece's own x and z, facing 0
};

struct ZoneKit {
  std::string zone;
  std::vector<KitPiece> pieces;
};

// Throws engine::ContentError naming zones.json (or the prefab) and the JSON path when
// the zone is unknown, lists no furniture, or names a prefab without a root BoxCollider.
ZoneKit ReadZoneKit(const std::filesystem::path& contentDir, const std::string& zone);

}  // namespace generator
