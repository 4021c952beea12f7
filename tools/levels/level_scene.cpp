/*
 * Turns parsed levels into the scene and asset documents the game loads, then either writes them
 * or reports where the files on disk differ. BuildLevel lays out one level as a list of JSON
 * objects, with helpers for walls, furniture, set pieces and chasers, and throws when a material,
 * prefab, zone or event it checks is not there. ListLevels finds the numbered files and sorts
 * them, an order BuildLists relies on. WriteLevels and StaleLevels share this path: the first
 * builds everything before its first write, the second only compares and collects problems.
 */
#include "tools/levels/level_scene.hpp"

#include "tools/levels/level_lists.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <regex>

#include "engine/core/file_write.hpp"
#include "engine/core/json_file.hpp"
#include "engine/core/load_context.hpp"

namespace levels {

using nlohmann::json;

namespace {

// Used for a chaser that gives no scale of its own, and for the parent at the end of a chain.
constexpr float kChaserScale = 2.3f;
// The ground around a room: wide enough for what the tallest screen or the opening's
// overview sees from the level camera (its far rays meet the ground about 26 m out).
constexpr float kSurroundSize = 100.0f, kSurroundDrop = 0.03f;
// The eye sits lower than the prefab's because the figure is drawn at kChaserScale.
const json kEyePosition = {0, 0.22, 0.2};
constexpr const char* kChainObjectName = "Bucket";  // the root name of prefabs/ChainReactionObject

// Built numbers keep four decimals so that the scene files read cleanly.
double R(double v) {
  // A float widened to double shows its error: 2.3f arrives as 2.29999995 and leaves as 2.3.
  const double r = std::round(v * 10000.0) / 10000.0;
  // Minus zero compares equal to zero, so this turns -0.0 into 0.0 and keeps the sign out of the
  // file.
  return r == 0 ? 0.0 : r;
}
json V3(double x, double y, double z) { return json::array({R(x), R(y), R(z)}); }
json Yaw(float degrees) { return V3(0, degrees, 0); }

// For faults of the level file itself; faults in zones.json are thrown with that file's name
// instead. Being noreturn, it can stand as the last statement of a function that returns a value.
[[noreturn]] void Fail(const LevelSpec& level, const std::string& path, const std::string& what) {
  throw engine::ContentError::At(level.file, path, what);
}

// A name that stays inside its folder: letters, digits, '_' and '-' only (no "..", no '/').
bool PlainName(std::string_view name) {
  // The loop below would accept an empty name, so it is refused here.
  if (name.empty()) return false;
  for (const char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

// The game refuses a renderer whose material is not there; so does the builder.
void CheckMaterial(const LevelSpec& level, const std::filesystem::path& contentDir, const std::string& id,
                   const std::string& path) {
  // The prefix is cut off before the name check because its '/' would not pass PlainName.
  // "materials/Tiles" is tested as "Tiles", while "materials/a/b" is refused.
  const std::string_view prefix = "materials/";
  if (id.rfind(prefix, 0) == 0 && PlainName(std::string_view(id).substr(prefix.size())) &&
      std::filesystem::is_regular_file(contentDir / (id + ".json")))
    return;
  Fail(level, path, fmt::format("no material \"{}\" in {}/materials; expected a material id such as \"materials/Floor\"",
                                id, contentDir.string()));
}

// Four material ids, plus the light's fields and the camera's background, which are kept as raw
// JSON and passed on to the scene.
struct Zone {
  std::string floor, wall, rug, surround;
  json light, background;
};

Zone ReadZone(const LevelSpec& level, const std::filesystem::path& contentDir) {
  const std::filesystem::path file = contentDir / "levels" / "zones.json";
  const json doc = engine::ReadJsonFile(file);
  if (!doc.is_object()) throw engine::ContentError::At(file.string(), "/", "expected an object of zone looks");
  if (!doc.contains(level.zone)) {
    std::string names;
    for (auto& [k, v] : doc.items()) names += names.empty() ? k : ", " + k;
    Fail(level, "/zone", fmt::format("no zone \"{}\" in {}; expected one of {}", level.zone, file.string(), names));
  }
  // doc is const, so operator[] on a missing key would be undefined behaviour; the contains checks
  // must come before the lookups. On a value that is not an object contains returns false, so a
  // zone written as a plain string fails at the first key.
  const json& z = doc[level.zone];
  for (const char* key : {"floor", "wall", "rug", "surround", "light", "background"})
    if (!z.contains(key))
      throw engine::ContentError::At(file.string(), "/" + level.zone, fmt::format("the zone has no \"{}\"", key));
  for (const char* key : {"floor", "wall", "rug", "surround"})
    if (!z[key].is_string())
      throw engine::ContentError::At(file.string(), fmt::format("/{}/{}", level.zone, key),
                                     fmt::format("expected a material id such as \"materials/Floor\", found {}", z[key].dump()));
  const std::string surround = z["surround"].get<std::string>();
  if (!std::filesystem::is_regular_file(contentDir / (surround + ".json")))
    throw engine::ContentError::At(file.string(), fmt::format("/{}/surround", level.zone),
                                   fmt::format("no material \"{}\" in {}; expected a material id such as \"materials/Floor\"",
                                               surround, contentDir.string()));
  return {z["floor"].get<std::string>(), z["wall"].get<std::string>(), z["rug"].get<std::string>(), surround,
          z["light"], z["background"]};
}

// Looks in prefabs/furniture/ first, so a furniture prefab wins over one of the same name directly
// under prefabs/. The id returned has the folder but no ".json". The path argument is the JSON
// path named in the error.
std::string PrefabId(const LevelSpec& level, const std::filesystem::path& contentDir, const std::string& name,
                     const std::string& path) {
  for (const char* folder : {"prefabs/furniture/", "prefabs/"})
    if (PlainName(name) && std::filesystem::is_regular_file(contentDir / (std::string(folder) + name + ".json"))) return folder + name;
  Fail(level, path, fmt::format("no prefab \"{}\" in {}/prefabs/furniture or {}/prefabs; expected a furniture prefab's name, "
                                "or the shapes \"Block\" or \"BlockSofa\"",
                                name, contentDir.string(), contentDir.string()));
}

// A look without a collider; whatever uses it adds one where the shape must block. The position is
// the box's centre, which is why callers pass half the height as y.
json Box(const std::string& name, json position, json scale, const std::string& material, bool shadows = true) {
  json renderer = {{"type", "MeshRenderer"}, {"mesh", "box"}, {"material", material}};
  if (!shadows) renderer["castShadows"] = false;
  return {{"name", name}, {"position", std::move(position)}, {"scale", std::move(scale)}, {"components", {renderer}}};
}

// A wall's pieces between its doorways, each a box with a collider on the obstacle layer.
constexpr float kLowWallHeight = 0.3f;

// Turns each doorway into an interval of metres measured from the wall's start and emits the
// stretches left between them. A wall from (0, 2) to (7, 2) with a 1.8 m doorway at (3, 2) has the
// gap 2.1 to 3.9, so it becomes pieces 2.1 m and 3.1 m long, centred at x 1.05 and 5.45.
void AddWall(json& out, const WallSpec& wall, const std::string& name, const std::string& material) {
  const engine::Vector2 d = wall.to - wall.from;
  // The wall's two ends must differ, since the direction is found by dividing by this length.
  const float length = glm::length(d);
  const engine::Vector2 dir = d / length;
  std::vector<std::pair<float, float>> gaps;
  for (const Doorway& door : wall.doorways) {
    // The projection brings a doorway written beside the wall onto its line, and the clamp keeps
    // the gap's middle between the ends. The gap's edges may still pass an end: a 1.6 m doorway at
    // the very start gives -0.8 to 0.8, and the first piece then starts at 0.8.
    const float s = std::clamp(glm::dot(door.at - wall.from, dir), 0.0f, length);
    gaps.push_back({s - door.width / 2, s + door.width / 2});
  }
  // The sweep below moves one way along the wall, so it needs the gaps in order of their start.
  std::sort(gaps.begin(), gaps.end());
  std::vector<std::pair<float, float>> pieces;
  float start = 0;
  for (auto [a, b] : gaps) {
    if (a > start) pieces.push_back({start, a});
    // The maximum stops the sweep from moving back when one gap lies inside another: after gaps 1
    // to 4 and 2 to 3, start stays at 4.
    start = std::max(start, b);
  }
  if (start < length) pieces.push_back({start, length});
  // The y of a floor point is the scene's z, so a wall runs along z when its x difference is
  // almost nothing.
  const bool alongX = std::abs(d.y) < 1e-4f, alongZ = std::abs(d.x) < 1e-4f;
  int n = 0;
  for (auto [a, b] : pieces) {
    // Slivers under 5 cm are left out before n is counted, so the names stay consecutive: "Wall
    // North", then "Wall North 2".
    if (b - a < 0.05f) continue;
    const engine::Vector2 mid = wall.from + dir * ((a + b) / 2);
    const float len = b - a;
    json piece = {{"name", n++ == 0 ? name : fmt::format("{} {}", name, n)},
                  {"position", V3(mid.x, wall.height / 2, mid.y)}};
    // A wall along z swaps length and thickness in its scale instead of turning, so only slanted
    // walls carry a rotation.
    if (alongZ) {
      piece["scale"] = V3(wall.thickness, wall.height, len);
    } else {
      piece["scale"] = V3(len, wall.height, wall.thickness);
      // A positive yaw turns +x towards -z, hence the minus sign: a wall from (0, 0) to (1, 1)
      // gets -45 degrees.
      if (!alongX) piece["rotation"] = Yaw(glm::degrees(std::atan2(-dir.y, dir.x)));
    }
    json components = json::array();
    if (wall.visible) components.push_back({{"type", "MeshRenderer"}, {"mesh", "box"}, {"material", material}});
    components.push_back({{"type", "BoxCollider"}, {"size", {1, 1, 1}}});
    piece["components"] = components;
    piece["layer"] = "Obstacle";
    out.push_back(piece);
    if (wall.visible) continue;
    // A wall the camera looks over still shows where the floor ends: a low skirting.
    json look = {{"name", piece["name"].get<std::string>() + " Look"}, {"position", V3(mid.x, kLowWallHeight / 2, mid.y)}};
    // The skirting takes the piece's length, thickness and rotation but has no collider. It is 0.3
    // m high with its centre at 0.15, so it stands on the floor.
    look["scale"] = piece["scale"];
    look["scale"][1] = R(kLowWallHeight);
    if (piece.contains("rotation")) look["rotation"] = piece["rotation"];
    look["components"] = json::array({{{"type", "MeshRenderer"}, {"mesh", "box"}, {"material", material}}});
    out.push_back(look);
  }
}

// Yields either a prefab placed by id, or a shape made of boxes under one root that carries a
// single collider of the full size. The root sits on the floor, so the collider's centre is raised
// by half the height.
json Furniture(const LevelSpec& level, const FurnitureSpec& f, const std::filesystem::path& contentDir,
               const std::string& path) {
  if (f.prefab != "Block" && f.prefab != "BlockSofa") {
    json o = {{"prefab", PrefabId(level, contentDir, f.prefab, path + "/prefab")},
              {"position", V3(f.at.x, 0, f.at.y)},
              {"rotation", Yaw(f.facing)}};
    if (f.scale) o["scale"] = V3(f.scale->x, f.scale->y, f.scale->z);
    return o;
  }
  // Read without a test: a Block or BlockSofa must have its size set before it gets here.
  const engine::Vector3 s = *f.size;
  const float w = s.x, h = s.y, d = s.z;
  json o = {{"name", f.name},
            {"layer", "Obstacle"},
            {"position", V3(f.at.x, 0, f.at.y)},
            {"rotation", Yaw(f.facing)},
            {"components", {{{"type", "BoxCollider"}, {"center", V3(0, h / 2, 0)}, {"size", V3(w, h, d)}}}}};
  if (f.prefab == "Block") {
    o["children"] = {Box("Body", V3(0, h / 2, 0), V3(w, h, d), f.material.empty() ? "materials/TableWood" : f.material)};
    return o;
  }
  // A sofa: seat, back and arms in proportion to its height.
  const std::string m = f.material.empty() ? "materials/Sofa" : f.material;
  // The proportions below are written for a sofa 1.8 m high, and k scales their heights only. At a
  // height of 1.6, k is 0.889 and the seat is 0.8 m high, centred at 0.4; the back and arms stay
  // 0.4 m thick.
  const float k = h / 1.8f;
  // The back goes on the -z side, so that the sofa faces +z at facing 0 as the level file's yaw
  // rule says.
  o["children"] = {Box("Seat", V3(0, 0.45 * k, 0), V3(w, 0.9 * k, d), m),
                   Box("Back", V3(0, 1.2 * k, -(d / 2 - 0.15)), V3(w, 1.6 * k, 0.4), m),
                   Box("ArmL", V3(-(w / 2 - 0.2), 0.75 * k, 0), V3(0.4, 1.0 * k, d), m),
                   Box("ArmR", V3(w / 2 - 0.2, 0.75 * k, 0), V3(0.4, 1.0 * k, d), m)};
  return o;
}

// An area without a look, found by its tag. It is 1 m high and centred at 0.5, so it reaches from
// the floor to 1 m; the y of size is its depth along z.
json Trigger(const std::string& name, const std::string& tag, engine::Vector2 at, engine::Vector2 size) {
  return {{"name", name},
          {"tag", tag},
          {"position", V3(at.x, 0.5, at.y)},
          {"components", {{{"type", "BoxCollider"}, {"size", V3(size.x, 1, size.y)}, {"isTrigger", true}}}}};
}

// Places a prefab and lists what differs from it as overrides, each addressed by a child path,
// with "" for the root. For a patrol, facing and scale go to the child "Parent" and the root gets
// neither, because the route hangs under that root and would be turned and stretched with it.
json Chaser(const ChaserSpec& c) {
  using Kind = ChaserSpec::Kind;
  const double scale = c.scale.value_or(kChaserScale);
  const char* prefab = "prefabs/BasicParent";
  switch (c.kind) {
    case Kind::Chaser: prefab = "prefabs/BasicParent"; break;
    case Kind::Dog: prefab = "prefabs/DogChaser"; break;
    case Kind::Patrol: prefab = "prefabs/PatrolParent"; break;
    // Turning all round has a prefab of its own. Looking only ahead shares the sweeping prefab,
    // and an override further down switches its rotation off.
    case Kind::Post: prefab = c.turns == ChaserSpec::Turns::Around ? "prefabs/StaticParentAround" : "prefabs/StaticParent"; break;
  }
  json o = {{"prefab", prefab}, {"id", c.id}, {"position", V3(c.at.x, 0, c.at.y)}};
  json overrides = json::array();
  // A patrol's figure is a child of its root, beside the route it walks.
  const std::string figure = c.kind == Kind::Patrol ? "Parent" : "";
  if (figure.empty()) {
    o["rotation"] = Yaw(c.facing);
    o["scale"] = V3(scale, scale, scale);
  } else {
    overrides.push_back({{"path", figure}, {"scale", V3(scale, scale, scale)}, {"rotation", Yaw(c.facing)}});
  }
  // Only these two kinds get eye overrides; vision and angle are not read for a Chaser or a Dog.
  if (c.kind == Kind::Patrol || c.kind == Kind::Post) {
    const std::string eye = figure.empty() ? "Eye" : figure + "/Eye";
    overrides.push_back({{"path", eye}, {"position", kEyePosition}});
    // Holds only what the level sets, so an unset radius or angle is left to the prefab, and no
    // cone override is added when both are unset.
    json cone = json::object();
    if (c.vision) cone["visionRadius"] = R(*c.vision);
    if (c.angle) cone["visionAngle"] = R(*c.angle);
    if (!cone.empty()) overrides.push_back({{"path", eye}, {"component", "ConeOfVision"}, {"fields", cone}});
  }
  if (c.kind == Kind::Post && c.turns == ChaserSpec::Turns::None)
    overrides.push_back({{"path", ""}, {"component", "StaticWaypoint"}, {"fields", {{"rotate", false}}}});
  if (c.kind == Kind::Patrol) {
    // The route's children are the waypoints, in order: the patrol reads them at load.
    json points = json::array();
    for (std::size_t i = 0; i < c.route.size(); ++i) {
      // The level gives route points as places on the floor, but the waypoints are placed relative
      // to the patrol's root. With the patrol at (5, 3), the point (-5, 3) becomes (-10, 0).
      const engine::Vector2 local = c.route[i] - c.at;
      points.push_back({{"name", fmt::format("W{}", i)}, {"position", V3(local.x, 0, local.y)}});
    }
    overrides.push_back({{"path", "Route"}, {"children", points}});
  }
  if (!overrides.empty()) o["overrides"] = overrides;
  return o;
}

// Each kind picks a prefab and a default scale, and a kind that sets no scale keeps 1. Unlike
// furniture and chasers, a piece carries its own y, so it can stand on a table.
json SetPiece(const SetPieceSpec& p) {
  using Kind = SetPieceSpec::Kind;
  const char* prefab = "prefabs/Table";
  engine::Vector3 scale{1.0f};
  switch (p.kind) {
    case Kind::Table: prefab = "prefabs/Table"; scale = engine::Vector3(2.0f); break;
    case Kind::Vase: prefab = "prefabs/Vase"; scale = engine::Vector3(2.0f); break;
    case Kind::Band: prefab = "prefabs/Band"; break;
    case Kind::Pool: prefab = "prefabs/Pool"; scale = {2.0f, 1.0f, 2.0f}; break;
    case Kind::ExplosionForcer: prefab = "prefabs/ExplosionForcer"; break;
    case Kind::OtherBaby: prefab = "prefabs/OtherBaby"; break;
  }
  // The level's scale replaces the default rather than multiplying it: a table with scale 1 is
  // built at 1, not 2.
  if (p.scale) scale = *p.scale;
  json o = {{"prefab", prefab}, {"id", p.id}};
  if (!p.active) o["active"] = false;
  o["position"] = V3(p.at.x, p.at.y, p.at.z);
  if (p.facing != 0) o["rotation"] = Yaw(p.facing);
  o["scale"] = V3(scale.x, scale.y, scale.z);
  return o;
}

}  // namespace

// Assembles the scene in a fixed order and without touching the disk except to read, so the same
// level and content give the same document; StaleLevels depends on that. A fault throws before
// anything is returned. Objects refer to each other by id, such as "baby" and "bucket", so an id
// changed in one place must be changed where it is used.
BuiltLevel BuildLevel(const LevelSpec& level, const std::filesystem::path& contentDir) {
  const Zone zone = ReadZone(level, contentDir);
  const engine::Vector2 lo = level.room.min, hi = level.room.max, mid = (lo + hi) * 0.5f, size = hi - lo;
  json children = json::array();
  // The floor reaches 1 m past the room on each side. Its collider is 1 m thick and centred at
  // -0.5, which puts the top at y 0. The plane mesh is scaled by a tenth of the wanted size: a
  // room of 14 by 18 gives 16 by 20, so scale 1.6 by 2.
  children.push_back({{"name", "Floor"},
                      {"tag", "Ground"},
                      {"position", V3(mid.x, 0, mid.y)},
                      {"components", {{{"type", "BoxCollider"}, {"center", V3(0, -0.5, 0)}, {"size", V3(size.x + 2, 1, size.y + 2)}}}},
                      {"children",
                       {{{"name", "Surface"},
                         {"position", V3(0, 0, 0)},
                         {"scale", V3((size.x + 2) / 10, 1, (size.y + 2) / 10)},
                         {"components",
                          {{{"type", "MeshRenderer"}, {"mesh", "plane"}, {"material", zone.floor}, {"castShadows", false}}}}}}}});
  // What a tall, wide or gliding view sees past the walls: the hallway, drive or lawn
  // around the room, a little below its floor. Its material's tiling is set for this size.
  children.push_back({{"name", "Surroundings"},
                      {"position", V3(mid.x, -kSurroundDrop, mid.y)},
                      {"scale", V3(kSurroundSize / 10, 1, kSurroundSize / 10)},
                      {"components",
                       {{{"type", "MeshRenderer"}, {"mesh", "plane"}, {"material", zone.surround}, {"castShadows", false}}}}});
  for (std::size_t i = 0; i < level.floors.size(); ++i) {
    const Patch& p = level.floors[i];
    CheckMaterial(level, contentDir, p.material, fmt::format("/floors/{}/material", i));
    // Raised 5 mm, because a patch in the same plane as the floor's surface would flicker against
    // it.
    children.push_back({{"name", fmt::format("Floor Patch {}", i + 1)},
                        {"position", V3(p.at.x, 0.005, p.at.y)},
                        {"scale", V3(p.size.x / 10, 1, p.size.y / 10)},
                        {"components",
                         {{{"type", "MeshRenderer"}, {"mesh", "plane"}, {"material", p.material}, {"castShadows", false}}}}});
  }
  const char* outer[] = {"Wall North", "Wall West", "Wall East", "Wall South"};
  // The first four walls must be the room's, in the order of the names in outer. The level's own
  // walls come after them, so index 4 is named "Wall 1".
  for (std::size_t i = 0; i < level.walls.size(); ++i)
    AddWall(children, level.walls[i], i < 4 ? outer[i] : fmt::format("Wall {}", i - 3), zone.wall);
  for (std::size_t i = 0; i < level.rugs.size(); ++i) {
    const Patch& r = level.rugs[i];
    if (!r.material.empty()) CheckMaterial(level, contentDir, r.material, fmt::format("/rugs/{}/material", i));
    // The box is 2 cm thick and centred at 0.01, so its underside is on the floor and its top lies
    // above the floor patches. Without a material of its own it takes the zone's.
    children.push_back(Box(i == 0 ? "Rug" : fmt::format("Rug {}", i + 1), V3(r.at.x, 0.01, r.at.y),
                           V3(r.size.x, 0.02, r.size.y), r.material.empty() ? zone.rug : r.material, false));
  }
  for (std::size_t i = 0; i < level.furniture.size(); ++i) {
    if (const std::string& m = level.furniture[i].material; !m.empty())
      CheckMaterial(level, contentDir, m, fmt::format("/furniture/{}/material", i));
    children.push_back(Furniture(level, level.furniture[i], contentDir, fmt::format("/furniture/{}", i)));
  }

  json objects = json::array();
  // Everything built so far hangs under the object that carries the NavSurface. The surface's
  // bounds are the room's corners, without the floor's extra metre, and reach up to 4 m.
  objects.push_back({{"id", "environment"},
                     {"name", "Environment"},
                     {"components",
                      {{{"type", "EnvironmentRoot"}},
                       {{"type", "NavSurface"},
                        {"boundsMin", V3(lo.x, 0, lo.y)},
                        {"boundsMax", V3(hi.x, 4, hi.y)},
                        {"cellSize", 0.2},
                        {"agentRadius", 0.6},
                        {"agentHeight", 4},
                        {"obstacleLayers", 4096}}}},
                     {"children", children}});
  json light = {{"type", "Light"}};
  json sunRotation = V3(55, 35, 0);
  // The rotation belongs to the sun object and the other keys to its Light component, so the
  // zone's light is split here. A zone without a rotation keeps 55, 35, 0.
  for (auto& [k, v] : zone.light.items()) {
    if (k == "rotation") sunRotation = v;
    else light[k] = v;
  }
  objects.push_back({{"id", "sun"}, {"name", "Sun"}, {"rotation", sunRotation}, {"components", {light}}});
  // The camera follows by id, so its target must stay the id given to the baby below.
  objects.push_back(
      {{"id", "camera"},
       {"name", "Level Camera"},
       {"tag", "MainCamera"},
       {"components",
        {{{"type", "Camera"}, {"fieldOfView", 50}, {"backgroundColor", zone.background}, {"farClipPlane", 120}},
         {{"type", "CameraAspectSetter"}, {"aspect", "assets/CameraAspect"}},
         {{"type", "FollowCamera"}, {"target", "baby"}, {"pitch", 58}, {"yaw", 0}, {"distance", 15}, {"frameWidth", 13},
          {"offset", V3(0, 0, 2.5)}}}}});
  objects.push_back({{"id", "time"},
                     {"name", "Time Freeze"},
                     {"components", {{{"type", "TimeManager"}, {"onDetected", "assets/events/Detected"}}}}});
  json baby = {{"prefab", "prefabs/Baby"}, {"id", "baby"}, {"position", V3(level.baby.at.x, 0, level.baby.at.y)}};
  if (level.baby.facing != 0) baby["rotation"] = Yaw(level.baby.facing);
  // Tells the player which object belongs to the chain. The name is the scene id of the bucket
  // pushed further down, so the two must match.
  if (level.chain)
    baby["overrides"] = {{{"path", ""}, {"component", "Player"}, {"fields", {{"chainReactionObjects", {"bucket"}}}}}};
  objects.push_back(baby);
  if (level.object)
    objects.push_back({{"prefab", "prefabs/InteractableObject"},
                       {"id", "object"},
                       {"position", V3(level.object->at.x, 0, level.object->at.y)},
                       {"rotation", Yaw(level.object->facing)},
                       {"scale", V3(2, 2, 2)}});
  if (level.finish)
    objects.push_back({{"prefab", "prefabs/Finish"},
                       {"id", "finish"},
                       {"position", V3(level.finish->at.x, 0, level.finish->at.y)},
                       {"rotation", Yaw(level.finish->facing)}});
  if (level.chain) {
    const ChainSpec& c = *level.chain;
    objects.push_back({{"prefab", "prefabs/ChainReactionObject"},
                       {"id", "bucket"},
                       {"position", V3(c.object.at.x, 0, c.object.at.y)},
                       {"rotation", Yaw(c.object.facing)},
                       {"scale", V3(2.4, 2.4, 2.4)}});
    // The pick-up area is centred on the object's own position, so moving the object in the level
    // moves both.
    objects.push_back(Trigger("Chain Start", "ChainStart", c.object.at, c.start));
    objects.push_back({{"prefab", "prefabs/ChainParent"},
                       {"id", "mother"},
                       {"position", V3(c.parent.at.x, 0, c.parent.at.y)},
                       {"rotation", Yaw(c.parent.facing)},
                       {"scale", V3(kChaserScale, kChaserScale, kChaserScale)}});
    objects.push_back(Trigger("Chain End", "ChainEnd", c.end.at, c.end.size));
  }
  for (const SetPieceSpec& p : level.setPieces) objects.push_back(SetPiece(p));
  for (const ChaserSpec& c : level.chasers) objects.push_back(Chaser(c));
  for (std::size_t i = 0; i < level.wiring.size(); ++i) {
    const WireSpec& w = level.wiring[i];
    // The name check comes first, so a name with '/' or ".." is refused before a path is made from
    // it.
    if (!PlainName(w.on) || !std::filesystem::is_regular_file(contentDir / "assets" / "events" / (w.on + ".json")))
      Fail(level, fmt::format("/wiring/{}/on", i),
           fmt::format("no event \"{}\" in {}/assets/events; expected an event's name such as \"Steal\"", w.on,
                       contentDir.string()));
    // Ids count from 1 but JSON paths from 0, so a fault at /wiring/0 concerns the object wire1.
    objects.push_back({{"id", fmt::format("wire{}", i + 1)},
                       {"name", fmt::format("On {}", w.on)},
                       {"components",
                        {{{"type", "GameEventListener"},
                          {"_event", "assets/events/" + w.on},
                          {"startDuration", 0},
                          {"_response", ResponseJson(w)}}}}});
  }
  for (const json& o : level.extra) objects.push_back(o);

  BuiltLevel built;
  built.scene = {{"objects", objects}};
  // Names the scene to load by the level's name. The hiding and chain members are written only for
  // levels that use them.
  built.asset = {{"type", "GameLevel"}, {"sceneNameToLoad", level.name}};
  if (level.hiding) built.asset["isHideActive"] = true;
  if (level.chain) {
    built.asset["isChainReaction"] = true;
    built.asset["chainReactionObjectName"] = kChainObjectName;
  }
  return built;
}

// A missing levels folder gives an empty list, while a missing content folder throws, so a
// mistyped path is not taken for content without levels. Other files in the folder, such as
// zones.json, do not match the pattern and are passed over.
std::vector<LevelFiles> ListLevels(const std::filesystem::path& contentDir) {
  std::vector<LevelFiles> out;
  const std::regex name("Level([0-9]+)\\.json");
  const std::filesystem::path folder = contentDir / "levels";
  std::error_code ec;
  if (!std::filesystem::is_directory(contentDir, ec))
    throw engine::ContentError(fmt::format("{}: at /: no content folder there; expected the folder that holds "
                                           "build.json", contentDir.string()));
  // Content of hand-made scenes only has no level files.
  if (!std::filesystem::exists(folder, ec)) return out;
  // With an error_code, a folder that cannot be opened is reported below as a ContentError instead
  // of a filesystem exception.
  std::filesystem::directory_iterator it(folder, ec);
  if (ec)
    throw engine::ContentError(fmt::format("{}: at /: cannot list the level files ({}); expected a folder of "
                                           "Level{{N}}.json files", folder.string(), ec.message()));
  for (const auto& entry : it) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (!std::regex_match(file, m, name)) continue;
    LevelFiles f;
    const std::string digits = m[1];
    // from_chars does not throw: a number too large for the field comes back as an error code, and
    // the test below treats it like 0 or a number above the limit.
    const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), f.number);
    if (err != std::errc() || end != digits.data() + digits.size() || f.number < 1 || f.number > kMaxLevelNumber)
      throw engine::ContentError(fmt::format("{}: at /: level number {} is out of range; expected Level1.json to "
                                             "Level{}.json", entry.path().string(), digits, kMaxLevelNumber));
    f.source = entry.path();
    f.scene = contentDir / "scenes" / file;
    f.asset = contentDir / "assets" / "levels" / file;
    out.push_back(f);
  }
  // A directory is listed in no particular order, and BuildLists expects number 1 first.
  std::sort(out.begin(), out.end(), [](const LevelFiles& a, const LevelFiles& b) { return a.number < b.number; });
  return out;
}

namespace {

// A file that cannot be opened gives null and one that does not parse gives a discarded value.
// Neither equals a built document, so both count as different.
json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return json();
  return json::parse(in, nullptr, false);
}

// Compares parsed values rather than text, so a file that differs only in spacing or key order is
// left alone. Returns whether it wrote, and throws with the writer's reason when the write fails.
bool WriteIfChanged(const std::filesystem::path& file, const json& doc) {
  if (ReadJson(file) == doc) return false;
  if (std::string why = engine::WriteFileWhole(file, doc.dump(1) + "\n"); !why.empty()) throw std::runtime_error(why);
  return true;
}

}  // namespace

// Returns one line for each output file, starting with "wrote" or "unchanged": the scene and asset
// of each level, then the two lists. Three levels give eight lines.
std::vector<std::string> WriteLevels(const std::filesystem::path& contentDir) {
  // Every level builds before any file is written: one bad level leaves all as they were.
  const std::vector<LevelFiles> files = ListLevels(contentDir);
  // Kept in step with files: built[i] belongs to files[i], which the write loop depends on.
  std::vector<BuiltLevel> built;
  for (const LevelFiles& f : files) built.push_back(BuildLevel(LoadLevel(f.source), contentDir));
  std::vector<std::string> lines;
  if (files.empty()) return lines;  // hand-made scenes only: their lists stay as written
  // Also done before the first write, so a gap in the level numbers stops the run with the files
  // untouched.
  const LevelLists lists = BuildLists(contentDir, files);
  // The pairs hold pointers to the documents, so the scenes are not copied on the way to the
  // comparison.
  for (std::size_t i = 0; i < files.size(); ++i)
    for (auto [file, doc] : {std::pair{files[i].scene, &built[i].scene}, std::pair{files[i].asset, &built[i].asset}})
      lines.push_back(fmt::format("{} {}", WriteIfChanged(file, *doc) ? "wrote" : "unchanged", file.string()));
  for (auto [file, doc] : {std::pair{lists.buildFile, &lists.build}, std::pair{lists.systemFile, &lists.system}})
    lines.push_back(fmt::format("{} {}", WriteIfChanged(file, *doc) ? "wrote" : "unchanged", file.string()));
  return lines;
}

// Repeats the build in memory and compares it with the disk, writing nothing; an empty result
// means that the files match. A level that does not build adds its message and the loop goes on to
// the next, so one run can report several levels.
std::vector<std::string> StaleLevels(const std::filesystem::path& contentDir) {
  std::vector<std::string> problems;
  for (const LevelFiles& f : ListLevels(contentDir)) {
    BuiltLevel built;
    try {
      built = BuildLevel(LoadLevel(f.source), contentDir);
    } catch (const engine::ContentError& e) {
      problems.push_back(e.what());
      continue;
    }
    for (auto [file, doc] : {std::pair{f.scene, &built.scene}, std::pair{f.asset, &built.asset}})
      if (ReadJson(file) != *doc)
        problems.push_back(fmt::format("{} is not what {} builds; run `sneakling --build-levels` and commit both, or "
                                       "make the change in the level file",
                                       file.string(), f.source.string()));
  }
  // A content folder of hand-made scenes has no level files to derive its lists from.
  if (ListLevels(contentDir).empty()) return problems;
  // The lists have a try of their own because a gap in the level numbers only shows up here; it
  // joins the problems already found instead of hiding them.
  try {
    const LevelLists lists = BuildLists(contentDir, ListLevels(contentDir));
    for (auto [file, doc] : {std::pair{lists.buildFile, &lists.build}, std::pair{lists.systemFile, &lists.system}})
      if (ReadJson(file) != *doc)
        problems.push_back(fmt::format("{} does not list the levels of {}; run `sneakling --build-levels` and commit it",
                                       file.string(), (contentDir / "levels").string()));
  } catch (const engine::ContentError& e) {
    problems.push_back(e.what());
  }
  return problems;
}

}  // namespace levels
