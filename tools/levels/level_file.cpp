/*
 * Turns a level's JSON into a checked LevelSpec, or throws a ContentError that names the file and
 * the JSON path. The reflection tables say which fields exist, which are required and what range
 * each allows. Once the fields have read, Rules compares them with one another and fills in what
 * was left out: names, ids, the finish's facing and the room's four walls. It works from both the
 * raw document and the spec, since only the document tells a key that was written from a default.
 */
#include "tools/levels/level_file.hpp"

#include <fmt/format.h>

#include <set>

#include "engine/core/assets.hpp"
#include "engine/core/field_io_optional.hpp"
#include "engine/core/json_file.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/reflect.hpp"

// A place and a spot each have a short form; the long form is a record like any other.
template <>
struct engine::FieldIO<levels::Place> {
  // An array is the short form and sets the position alone, so the facing keeps its default.
  // Anything else goes through the reflected fields, where "at" is required.
  static void Read(const nlohmann::json& j, levels::Place& out, LoadContext& ctx) {
    if (j.is_array()) return ReadField(j, out.at, ctx);
    ReadFields(j, *TypeOf<levels::Place>(), &out, ctx);
  }
};

template <>
struct engine::FieldIO<levels::PieceSpot> {
  static void Read(const nlohmann::json& j, levels::PieceSpot& out, LoadContext& ctx) {
    // Two numbers are a point on the floor: [2, 5] becomes x 2, y 0, z 5, the second number
    // arriving in p.y.
    if (j.is_array() && j.size() == 2) {
      const Vector4 p = ReadColorOrVector(j, 2, ctx);
      out = levels::PieceSpot(p.x, 0.0f, p.y);
      return;
    }
    // Stops every other shape here, so the read below can count on three elements.
    if (!j.is_array() || j.size() != 3)
      ctx.Fail(fmt::format("expected a point [x, z] or [x, y, z], found {}", DescribeJson(j)));
    const Vector4 p = ReadColorOrVector(j, 3, ctx);
    out = levels::PieceSpot(p.x, p.y, p.z);
  }
};

namespace levels {

// Ranges a designer must respect; a facing is any yaw written once round either way.
constexpr double kFacing = 360;

// These numbers are also the places of the room's walls in PrependRoomWalls, so the two orders
// must change together.
ENGINE_REFLECT_ENUM(RoomDoorway::Wall, {{"north", 0}, {"west", 1}, {"east", 2}, {"south", 3}});
ENGINE_REFLECT_ENUM(ChaserSpec::Kind, {{"post", static_cast<int>(ChaserSpec::Kind::Post)},
                                       {"patrol", static_cast<int>(ChaserSpec::Kind::Patrol)},
                                       {"chaser", static_cast<int>(ChaserSpec::Kind::Chaser)},
                                       {"dog", static_cast<int>(ChaserSpec::Kind::Dog)}});
ENGINE_REFLECT_ENUM(ChaserSpec::Turns, {{"none", static_cast<int>(ChaserSpec::Turns::None)},
                                        {"sweep", static_cast<int>(ChaserSpec::Turns::Sweep)},
                                        {"around", static_cast<int>(ChaserSpec::Turns::Around)}});
// KindName gives the same words for these kinds, and ids made for unnamed pieces start with them.
// Keep both in step.
ENGINE_REFLECT_ENUM(SetPieceSpec::Kind, {{"table", static_cast<int>(SetPieceSpec::Kind::Table)},
                                         {"vase", static_cast<int>(SetPieceSpec::Kind::Vase)},
                                         {"band", static_cast<int>(SetPieceSpec::Kind::Band)},
                                         {"pool", static_cast<int>(SetPieceSpec::Kind::Pool)},
                                         {"explosion", static_cast<int>(SetPieceSpec::Kind::ExplosionForcer)},
                                         {"otherBaby", static_cast<int>(SetPieceSpec::Kind::OtherBaby)}});

ENGINE_REFLECT(Doorway, "level doorway") {
  type.ENGINE_FIELD(at).required().ENGINE_FIELD(width).range(0.5, 10);
}

// The base brings in "at" and "width" with their rules; only the wall is new.
ENGINE_REFLECT(RoomDoorway, "level room doorway") { type.base<Doorway>().ENGINE_FIELD(wall).required(); }

ENGINE_REFLECT(Room, "level room") {
  type.ENGINE_FIELD(min).required().ENGINE_FIELD(max).required().ENGINE_FIELD(wallHeight).range(0.5, 20)
      .ENGINE_FIELD(doorways);
}

ENGINE_REFLECT(WallSpec, "level wall") {
  type.ENGINE_FIELD(from).required().ENGINE_FIELD(to).required().ENGINE_FIELD(thickness).range(0.05, 2)
      .ENGINE_FIELD(height).range(0.5, 20).ENGINE_FIELD(doorways);
}

// The material is optional because rugs use this type too. Rules.Check asks a floor patch for one.
ENGINE_REFLECT(Patch, "level patch") {
  type.ENGINE_FIELD(material).ENGINE_FIELD(at).required().ENGINE_FIELD(size).required();
}

// Whether size, scale or material may be written depends on the prefab, which a single field's
// rule cannot see. CheckFurniture decides.
ENGINE_REFLECT(FurnitureSpec, "level furniture") {
  type.ENGINE_FIELD(prefab).required().ENGINE_FIELD(name).ENGINE_FIELD(at).required()
      .ENGINE_FIELD(facing).range(-kFacing, kFacing).ENGINE_FIELD(size).ENGINE_FIELD(scale).ENGINE_FIELD(material);
}

ENGINE_REFLECT(Place, "level place") { type.ENGINE_FIELD(at).required().ENGINE_FIELD(facing).range(-kFacing, kFacing); }

// Only what every kind needs is required here. CheckChasers settles by kind who must have a route
// and who may have turns, vision or angle.
ENGINE_REFLECT(ChaserSpec, "level chaser") {
  type.ENGINE_FIELD(kind).required().ENGINE_FIELD(id).ENGINE_FIELD(at).required()
      .ENGINE_FIELD(facing).range(-kFacing, kFacing).ENGINE_FIELD(route).range(2, 64).ENGINE_FIELD(turns)
      .ENGINE_FIELD(vision).range(0.5, 50).ENGINE_FIELD(angle).range(1, 360).ENGINE_FIELD(scale).range(0.2, 5);
}

ENGINE_REFLECT(SetPieceSpec, "level set piece") {
  type.ENGINE_FIELD(kind).required().ENGINE_FIELD(id).ENGINE_FIELD(at).required()
      .ENGINE_FIELD(facing).range(-kFacing, kFacing).ENGINE_FIELD(scale).ENGINE_FIELD(active);
}

ENGINE_REFLECT(ChainEnd, "level chain end") { type.ENGINE_FIELD(at).required().ENGINE_FIELD(size); }

ENGINE_REFLECT(ChainSpec, "level chain") {
  type.ENGINE_FIELD(object).required().ENGINE_FIELD(start).ENGINE_FIELD(parent).required()
      .ENGINE_FIELD(end).required();
}

ENGINE_REFLECT(WireCall, "level call") {
  type.ENGINE_FIELD(target).required().ENGINE_FIELD(component).ENGINE_FIELD(method).required().ENGINE_FIELD(arg);
}

// "do" is a C++ keyword, so the member is called calls and gets its JSON name by hand. Error paths
// must say "do", as the wiring check does.
ENGINE_REFLECT(WireSpec, "level wire") { type.ENGINE_FIELD(on).required().field("do", &WireSpec::calls).required(); }

// The object and finish are not marked required because a chain level has neither; CheckGoal asks
// the other levels for them.
ENGINE_REFLECT(LevelSpec, "level") {
  type.ENGINE_FIELD(zone).ENGINE_FIELD(room).required().ENGINE_FIELD(walls).ENGINE_FIELD(floors)
      .ENGINE_FIELD(rugs).ENGINE_FIELD(furniture).ENGINE_FIELD(baby).required().ENGINE_FIELD(object)
      .ENGINE_FIELD(finish).ENGINE_FIELD(chain).ENGINE_FIELD(chasers).ENGINE_FIELD(setPieces)
      .ENGINE_FIELD(wiring).ENGINE_FIELD(hiding).ENGINE_FIELD(breather).ENGINE_FIELD(extra);
}

using nlohmann::json;

namespace {

// What one field says about another, checked once the fields have read.
class Rules {
 public:
  // Keeps references only, so the document and the level must outlive this object. The level is
  // changed in place.
  Rules(const json& doc, LevelSpec& level) : doc_(doc), level_(level) {}

  // The order matters. The room's corners are checked before walls are built from them, and the
  // file's own walls are measured before the room's go in front, while their indices still match
  // the file. Chasers and set pieces both add to ids before the wiring looks up its targets, so a
  // call may also name an id that was made up here.
  void Check() {
    CheckRoom();
    for (std::size_t i = 0; i < level_.walls.size(); ++i)
      if (glm::distance(level_.walls[i].from, level_.walls[i].to) < 0.05f)
        Fail(fmt::format("/walls/{}/to", i), "a wall's ends are the same point; expected a wall of some length");
    PrependRoomWalls();
    for (std::size_t i = 0; i < level_.floors.size(); ++i)
      if (level_.floors[i].material.empty())
        Fail(fmt::format("/floors/{}", i), "a floor patch has no \"material\"; expected a material id such as \"materials/Tiles\"");
    CheckPatches("floors", level_.floors);
    CheckPatches("rugs", level_.rugs);
    CheckFurniture();
    CheckGoal();
    std::set<std::string> ids;
    CheckChasers(ids);
    CheckSetPieces(ids);
    for (std::size_t i = 0; i < level_.wiring.size(); ++i)
      for (std::size_t k = 0; k < level_.wiring[i].calls.size(); ++k)
        if (!ids.count(level_.wiring[i].calls[k].target))
          Fail(fmt::format("/wiring/{}/do/{}/target", i, k),
               fmt::format("no set piece or chaser has the id \"{}\"", level_.wiring[i].calls[k].target));
    CheckInside();
  }

 private:
  // The first problem ends the check. Being noreturn, it lets callers use a value straight after
  // testing for it, as CheckFurniture does with the size.
  [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
    throw engine::ContentError::At(level_.file, path, what);
  }
  // Asks the raw document, because a field left at its default looks the same in the spec as one
  // written with that value.
  bool Has(const std::string& path) const { return doc_.contains(json::json_pointer(path)); }

  void CheckRoom() {
    const Room& room = level_.room;
    // Equal corners fail as well as swapped ones. The y of these flat points is the floor's z.
    if (!(room.max.x > room.min.x && room.max.y > room.min.y))
      Fail("/room/max", "expected the room's \"max\" corner beyond its \"min\" corner in x and z");
  }

  // North and south run past the corners so that they close them; the south wall (the
  // camera's side) has a collider and no look.
  void PrependRoomWalls() {
    const Room& room = level_.room;
    const engine::Vector2 lo = room.min, hi = room.max;
    // Each wall's line runs half a thickness outside the room. For a room (0, 0)..(10, 8), north
    // goes from (-0.4, 8.2) to (10.4, 8.2) and west from (-0.2, 0) to (-0.2, 8).
    constexpr float t = 0.4f, h = t / 2;
    std::vector<WallSpec> walls = {
        {{lo.x - t, hi.y + h}, {hi.x + t, hi.y + h}, t, room.wallHeight, {}, true},
        {{lo.x - h, lo.y}, {lo.x - h, hi.y}, t, room.wallHeight, {}, true},
        {{hi.x + h, lo.y}, {hi.x + h, hi.y}, t, room.wallHeight, {}, true},
        {{lo.x - t, lo.y - h}, {hi.x + t, lo.y - h}, t, room.wallHeight, {}, false},
    };
    // The wall's enum value picks the entry, so "west" adds its doorway to walls[1].
    for (const RoomDoorway& door : room.doorways) walls[static_cast<int>(door.wall)].doorways.push_back(door);
    // The room's walls take places 0 to 3 and the file's first wall becomes 4. From here on an
    // index into level_.walls no longer matches a "/walls/..." path.
    walls.insert(walls.end(), level_.walls.begin(), level_.walls.end());
    level_.walls = std::move(walls);
  }

  // Asking for "not above 0" refuses zero and negative sizes, and NaN as well, since any
  // comparison with NaN is false.
  void Positive(const std::string& path, engine::Vector2 s) const {
    if (!(s.x > 0 && s.y > 0)) Fail(path, fmt::format("expected a size [width, depth] above 0, found [{}, {}]", s.x, s.y));
  }
  void Positive(const std::string& path, engine::Vector3 s) const {
    if (!(s.x > 0 && s.y > 0 && s.z > 0))
      Fail(path, fmt::format("expected a size [width, height, depth] above 0, found [{}, {}, {}]", s.x, s.y, s.z));
  }

  // The key is only for the error's path: "rugs" and index 2 give "/rugs/2/size".
  void CheckPatches(const char* key, const std::vector<Patch>& patches) const {
    for (std::size_t i = 0; i < patches.size(); ++i) Positive(fmt::format("/{}/{}/size", key, i), patches[i].size);
  }

  void CheckFurniture() {
    for (std::size_t i = 0; i < level_.furniture.size(); ++i) {
      FurnitureSpec& f = level_.furniture[i];
      const std::string at = fmt::format("/furniture/{}", i);
      // Nothing here makes names unique: two unnamed sofas are both "Sofa".
      if (f.name.empty()) f.name = f.prefab == "BlockSofa" ? "Sofa" : f.prefab;
      // The two shapes must be given a size and may not be scaled. The continue keeps them clear
      // of the prefab rules below, which forbid that very size.
      if (f.prefab == "Block" || f.prefab == "BlockSofa") {
        if (!f.size) Fail(at, fmt::format("a {} has no \"size\"; expected [width, height, depth] in metres", f.prefab));
        Positive(at + "/size", *f.size);
        if (f.scale) Fail(at + "/scale", fmt::format("a {} is sized by \"size\"; drop \"scale\"", f.prefab));
        continue;
      }
      // Looks for the key, not its value, so even a material written as an empty string is
      // refused.
      for (const char* key : {"size", "material"})
        if (Has(fmt::format("{}/{}", at, key)))
          Fail(fmt::format("{}/{}", at, key),
               fmt::format("a prefab has its own {}; \"{}\" is for the shapes Block and BlockSofa (use \"scale\")", key, key));
      if (f.scale) Positive(at + "/scale", *f.scale);
    }
  }

  void CheckGoal() {
    // A chain level returns from this block, so the code below, which needs a finish, is reached
    // only by levels that steal an object.
    if (level_.chain) {
      for (const char* key : {"object", "finish"})
        if (Has(fmt::format("/{}", key)))
          Fail(fmt::format("/{}", key), "a chain level has no object to steal and no finish; drop this or the \"chain\"");
      // These two run whether or not the values were written, so a default must be above 0 to
      // pass.
      Positive("/chain/start", level_.chain->start);
      Positive("/chain/end/size", level_.chain->end.size);
      return;
    }
    if (!level_.object) Fail("/", "a level has no \"object\"; expected where the toy to steal lies [x, z]");
    if (!level_.finish) Fail("/", "a level has no \"finish\"; expected where the baby brings the toy [x, z]");
    // The finish mat's arrow points into the room when it faces the camera.
    if (!Has("/finish/facing")) level_.finish->facing = 180;
  }

  // An id left out gets one of the builder's; one written empty is a mistake.
  void CheckId(const std::string& at, const std::string& id) const {
    // An empty id alone is no error, as that is also how a missing one reads. This must run before
    // the callers fill the id in.
    if (id.empty() && Has(at + "/id")) Fail(at + "/id", "expected a non-empty id such as \"dad\", or no \"id\"");
  }

  void CheckChasers(std::set<std::string>& ids) {
    using Kind = ChaserSpec::Kind;
    for (std::size_t i = 0; i < level_.chasers.size(); ++i) {
      ChaserSpec& c = level_.chasers[i];
      const std::string at = fmt::format("/chasers/{}", i);
      if (c.kind == Kind::Patrol && c.route.empty())
        Fail(at, "a patrol has no \"route\"; expected two or more floor points [[x, z], ...]");
      // Settings a kind would not use are refused, so a designer learns of the mistake instead of
      // seeing no effect.
      if (c.kind != Kind::Patrol && Has(at + "/route"))
        Fail(at + "/route", fmt::format("a {} has no route; only a \"patrol\" walks one", KindName(c.kind)));
      if (c.kind != Kind::Post && Has(at + "/turns")) Fail(at + "/turns", "only a \"post\" turns on the spot");
      if (c.kind != Kind::Post && c.kind != Kind::Patrol)
        for (const char* key : {"vision", "angle"})
          if (Has(fmt::format("{}/{}", at, key)))
            Fail(fmt::format("{}/{}", at, key),
                 fmt::format("a {} has no cone of vision: it runs after the baby once the object is taken", KindName(c.kind)));
      CheckId(at, c.id);
      // The number is the place among all chasers, not among the unnamed: if only the third lacks
      // an id, it becomes "chaser3".
      if (c.id.empty()) c.id = fmt::format("chaser{}", i + 1);
      // Made-up ids are held to the same rule. If the first chaser is written as "chaser2" and the
      // second has no id, the second is reported as the duplicate.
      if (!ids.insert(c.id).second) Fail(at + "/id", fmt::format("duplicate id \"{}\"; ids must be unique in a level", c.id));
    }
  }

  void CheckSetPieces(std::set<std::string>& ids) {
    for (std::size_t i = 0; i < level_.setPieces.size(); ++i) {
      SetPieceSpec& p = level_.setPieces[i];
      const std::string at = fmt::format("/setPieces/{}", i);
      if (p.scale) Positive(at + "/scale", *p.scale);
      CheckId(at, p.id);
      // Counts all pieces, not those of one kind: a vase listed after a table becomes "vase2".
      if (p.id.empty()) p.id = fmt::format("{}{}", KindName(p.kind), i + 1);
      // The set already holds the chasers' ids, so a set piece cannot share one with a chaser
      // either.
      if (!ids.insert(p.id).second) Fail(at + "/id", fmt::format("duplicate id \"{}\"; ids must be unique in a level", p.id));
    }
  }

  // Everything the baby must reach lies on the room's floor.
  void CheckInside() const {
    // The edges count as inside, and only the point is tested: in a room ending at x 10, a baby at
    // 10 passes and one at 10.1 fails.
    const auto inside = [&](const std::string& path, engine::Vector2 p, const char* what) {
      const Room& r = level_.room;
      if (p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y) return;
      Fail(path, fmt::format("{} at ({}, {}) lies outside the room ({}, {})..({}, {})", what, p.x, p.y, r.min.x, r.min.y,
                             r.max.x, r.max.y));
    };
    inside("/baby", level_.baby.at, "the baby");
    // Both are empty in a chain level, hence the tests before reading them.
    if (level_.object) inside("/object", level_.object->at, "the object");
    if (level_.finish) inside("/finish", level_.finish->at, "the finish");
    for (std::size_t i = 0; i < level_.chasers.size(); ++i) {
      inside(fmt::format("/chasers/{}", i), level_.chasers[i].at, "the chaser");
      for (std::size_t k = 0; k < level_.chasers[i].route.size(); ++k)
        inside(fmt::format("/chasers/{}/route/{}", i, k), level_.chasers[i].route[k], "the route's point");
    }
  }

  const json& doc_;
  LevelSpec& level_;
};

}  // namespace

// With no default case, compilers that check switches over enums can warn when a new kind is not
// handled. The "?" is left for a value outside the enum.
const char* KindName(ChaserSpec::Kind kind) {
  switch (kind) {
    case ChaserSpec::Kind::Chaser: return "chaser";
    case ChaserSpec::Kind::Patrol: return "patrol";
    case ChaserSpec::Kind::Post: return "post";
    case ChaserSpec::Kind::Dog: return "dog";
  }
  return "?";
}

// Changing a word here also changes the ids made for unnamed pieces, which a level's wiring may
// name as targets.
const char* KindName(SetPieceSpec::Kind kind) {
  switch (kind) {
    case SetPieceSpec::Kind::Table: return "table";
    case SetPieceSpec::Kind::Vase: return "vase";
    case SetPieceSpec::Kind::Band: return "band";
    case SetPieceSpec::Kind::Pool: return "pool";
    case SetPieceSpec::Kind::ExplosionForcer: return "explosion";
    case SetPieceSpec::Kind::OtherBaby: return "otherBaby";
  }
  return "?";
}

json ResponseJson(const WireSpec& wire) {
  // Starts as an array so that a wire without calls gives [] and not null.
  json calls = json::array();
  for (const WireCall& c : wire.calls) {
    json call = {{"target", c.target}, {"method", c.method}};
    // The optional keys are written only when set, so a call without them stays without them. The
    // wire's "on" is not part of the result.
    if (c.component) call["component"] = *c.component;
    if (c.arg) call["arg"] = *c.arg;
    calls.push_back(std::move(call));
  }
  return calls;
}

LevelSpec ParseLevel(const json& doc, const std::string& file) {
  LevelSpec level;
  level.file = file;
  // The name is the file's name without folder or extension: "levels/Level3.json" gives "Level3".
  level.name = std::filesystem::path(file).stem().string();
  engine::Assets noAssets{std::filesystem::path()};  // a level file names no shared asset
  engine::LoadContext ctx(file, noAssets);
  engine::ReadFields(doc, *engine::TypeOf<LevelSpec>(), &level, ctx);
  // Must come before Rules, so that a missing required field is reported as missing and the rules
  // do not judge its default instead.
  ctx.RunDeferred();  // the required fields' reports
  Rules(doc, level).Check();
  return level;
}

LevelSpec LoadLevel(const std::filesystem::path& file) {
  // The content's reader: a folder, an unreadable file, bad JSON or nesting past the
  // content's limit is one error naming the file.
  return ParseLevel(engine::ReadJsonFile(file), file.string());
}

}  // namespace levels
