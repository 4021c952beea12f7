#include "tools/levels/level_file.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/core/field_io.hpp"
#include "engine/core/json_file.hpp"
#include "engine/core/load_context.hpp"

namespace levels {

using nlohmann::json;

namespace {

// One JSON node and where it sits in the level file, for messages.
struct Node {
  const json& j;
  std::string path;
  const std::string& file;

  [[noreturn]] void Fail(const std::string& what) const {
    throw engine::ContentError::At(file, path, what);
  }
  bool has(const char* key) const { return j.contains(key); }
  Node operator[](const char* key) const { return Node{j.at(key), path + "/" + key, file}; }
  Node operator[](std::size_t i) const { return Node{j.at(i), path + "/" + std::to_string(i), file}; }

  void ExpectObject(const char* what, std::initializer_list<const char*> keys) const {
    if (!j.is_object()) Fail(fmt::format("expected {} (an object), found {}", what, engine::DescribeJson(j)));
    for (auto& [k, v] : j.items()) {
      bool known = false;
      std::string list;
      for (const char* key : keys) {
        known = known || k == key;
        list += list.empty() ? key : fmt::format(", {}", key);
      }
      if (!known) Node{v, path + "/" + k, file}.Fail(fmt::format("unknown key \"{}\" of {}; expected one of {}", k, what, list));
    }
  }
  std::size_t ArraySize(const char* what) const {
    if (!j.is_array()) Fail(fmt::format("expected an array of {}, found {}", what, engine::DescribeJson(j)));
    return j.size();
  }
  // A number the game can hold: 1e39 would become an infinity in a float field.
  float Number() const {
    if (!j.is_number()) Fail(fmt::format("expected a number, found {}", engine::DescribeJson(j)));
    const double v = j.get<double>();
    if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
      Fail(fmt::format("expected a number within a float's range (about 3.4e38), found {}", j.dump()));
    return static_cast<float>(v);
  }
  float Positive() const {
    const float v = Number();
    if (!(v > 0)) Fail(fmt::format("expected a number above 0, found {}", engine::DescribeJson(j)));
    return v;
  }
  bool Bool() const {
    if (!j.is_boolean()) Fail(fmt::format("expected true or false, found {}", engine::DescribeJson(j)));
    return j.get<bool>();
  }
  std::string String() const {
    if (!j.is_string() || j.get<std::string>().empty())
      Fail(fmt::format("expected a non-empty string, found {}", engine::DescribeJson(j)));
    return j.get<std::string>();
  }
  engine::Vector2 Point() const {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
      Fail(fmt::format("expected a floor point [x, z], found {}", engine::DescribeJson(j)));
    return {(*this)[std::size_t{0}].Number(), (*this)[std::size_t{1}].Number()};
  }
  engine::Vector2 Size2() const {
    const engine::Vector2 s = Point();
    if (!(s.x > 0 && s.y > 0)) Fail(fmt::format("expected a size [width, depth] above 0, found {}", engine::DescribeJson(j)));
    return s;
  }
  engine::Vector3 Size3() const {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
      Fail(fmt::format("expected a size [width, height, depth] above 0, found {}", engine::DescribeJson(j)));
    const engine::Vector3 s = Triple();
    if (!(s.x > 0 && s.y > 0 && s.z > 0))
      Fail(fmt::format("expected a size [width, height, depth] above 0, found {}", engine::DescribeJson(j)));
    return s;
  }
  // [x, z] on the floor or [x, y, z].
  engine::Vector3 Spot() const {
    if (j.is_array() && j.size() == 2) {
      const engine::Vector2 p = Point();
      return {p.x, 0.0f, p.y};
    }
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
      Fail(fmt::format("expected a point [x, z] or [x, y, z], found {}", engine::DescribeJson(j)));
    return Triple();
  }
  engine::Vector3 Triple() const { return {(*this)[std::size_t{0}].Number(), (*this)[std::size_t{1}].Number(), (*this)[std::size_t{2}].Number()}; }
  template <typename E>
  E Choice(std::initializer_list<std::pair<const char*, E>> options) const {
    std::string list;
    if (j.is_string())
      for (auto& [name, value] : options)
        if (j.get<std::string>() == name) return value;
    for (auto& [name, value] : options) list += list.empty() ? fmt::format("\"{}\"", name) : fmt::format(", \"{}\"", name);
    Fail(fmt::format("expected one of {}, found {}", list, engine::DescribeJson(j)));
  }
};

// A place is a bare point [x, z] or {"at": [x, z], "facing": degrees}.
Place ReadPlace(const Node& n, const char* what, float facing = 0) {
  Place p;
  p.facing = facing;
  if (n.j.is_array()) {
    p.at = n.Point();
    return p;
  }
  n.ExpectObject(what, {"at", "facing"});
  if (!n.has("at")) n.Fail(fmt::format("{} has no \"at\"; expected its floor point [x, z]", what));
  p.at = n["at"].Point();
  if (n.has("facing")) p.facing = n["facing"].Number();
  return p;
}

std::vector<Doorway> ReadDoorways(const Node& n) {
  std::vector<Doorway> out;
  for (std::size_t i = 0, count = n.ArraySize("doorways"); i < count; ++i) {
    const Node d = n[i];
    d.ExpectObject("a doorway", {"wall", "at", "width"});
    if (!d.has("at")) d.Fail("a doorway has no \"at\"; expected the floor point [x, z] of the gap's middle");
    Doorway door;
    door.at = d["at"].Point();
    if (d.has("width")) door.width = d["width"].Positive();
    out.push_back(door);
  }
  return out;
}

void ReadRoom(const Node& n, LevelSpec& level) {
  n.ExpectObject("the room", {"min", "max", "wallHeight", "doorways"});
  if (!n.has("min") || !n.has("max")) n.Fail("the room needs \"min\" and \"max\": the floor's corners [x, z]");
  level.roomMin = n["min"].Point();
  level.roomMax = n["max"].Point();
  if (!(level.roomMax.x > level.roomMin.x && level.roomMax.y > level.roomMin.y))
    n["max"].Fail("expected the room's \"max\" corner beyond its \"min\" corner in x and z");
  const float height = n.has("wallHeight") ? n["wallHeight"].Positive() : 3.0f;
  const engine::Vector2 lo = level.roomMin, hi = level.roomMax;
  constexpr float t = 0.4f, h = t / 2;
  // North and south run past the corners so that they close them; the south wall (the
  // camera's side) has a collider and no look.
  level.walls = {
      {{lo.x - t, hi.y + h}, {hi.x + t, hi.y + h}, t, height, {}, true},
      {{lo.x - h, lo.y}, {lo.x - h, hi.y}, t, height, {}, true},
      {{hi.x + h, lo.y}, {hi.x + h, hi.y}, t, height, {}, true},
      {{lo.x - t, lo.y - h}, {hi.x + t, lo.y - h}, t, height, {}, false},
  };
  if (!n.has("doorways")) return;
  const Node doors = n["doorways"];
  const std::vector<Doorway> list = ReadDoorways(doors);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Node d = doors[i];
    if (!d.has("wall")) d.Fail("a doorway of the room has no \"wall\"; expected \"north\", \"west\", \"east\" or \"south\"");
    const int wall = d["wall"].Choice<int>({{"north", 0}, {"west", 1}, {"east", 2}, {"south", 3}});
    level.walls[wall].doorways.push_back(list[i]);
  }
}

std::vector<Patch> ReadPatches(const Node& n, const char* what, bool needMaterial) {
  std::vector<Patch> out;
  for (std::size_t i = 0, count = n.ArraySize(what); i < count; ++i) {
    const Node p = n[i];
    p.ExpectObject(what, {"material", "at", "size"});
    if (!p.has("at") || !p.has("size")) p.Fail("expected \"at\" (its middle [x, z]) and \"size\" ([width, depth])");
    Patch patch;
    patch.at = p["at"].Point();
    patch.size = p["size"].Size2();
    if (p.has("material")) patch.material = p["material"].String();
    else if (needMaterial) p.Fail("a floor patch has no \"material\"; expected a material id such as \"materials/Tiles\"");
    out.push_back(patch);
  }
  return out;
}

void ReadFurniture(const Node& n, LevelSpec& level) {
  for (std::size_t i = 0, count = n.ArraySize("furniture"); i < count; ++i) {
    const Node f = n[i];
    f.ExpectObject("a piece of furniture", {"prefab", "name", "at", "facing", "size", "scale", "material"});
    if (!f.has("prefab")) f.Fail("a piece of furniture has no \"prefab\"; expected a prefab name such as \"Sofa\"");
    if (!f.has("at")) f.Fail("a piece of furniture has no \"at\"; expected its floor point [x, z]");
    FurnitureSpec spec;
    spec.prefab = f["prefab"].String();
    spec.name = f.has("name") ? f["name"].String() : spec.prefab == "BlockSofa" ? "Sofa" : spec.prefab;
    spec.at = f["at"].Point();
    if (f.has("facing")) spec.facing = f["facing"].Number();
    const bool shape = spec.prefab == "Block" || spec.prefab == "BlockSofa";
    if (shape) {
      if (!f.has("size")) f.Fail(fmt::format("a {} has no \"size\"; expected [width, height, depth] in metres", spec.prefab));
      spec.size = f["size"].Size3();
      if (f.has("material")) spec.material = f["material"].String();
      if (f.has("scale")) f["scale"].Fail(fmt::format("a {} is sized by \"size\"; drop \"scale\"", spec.prefab));
    } else {
      for (const char* key : {"size", "material"})
        if (f.has(key))
          f[key].Fail(fmt::format("a prefab has its own {}; \"{}\" is for the shapes Block and BlockSofa (use \"scale\")", key, key));
      if (f.has("scale")) spec.scale = f["scale"].Size3();
    }
    level.furniture.push_back(spec);
  }
}

void ReadChasers(const Node& n, LevelSpec& level, std::set<std::string>& ids) {
  using Kind = ChaserSpec::Kind;
  for (std::size_t i = 0, count = n.ArraySize("chasers"); i < count; ++i) {
    const Node c = n[i];
    c.ExpectObject("a chaser", {"kind", "id", "at", "facing", "route", "turns", "vision", "angle", "scale"});
    if (!c.has("kind")) c.Fail("a chaser has no \"kind\"; expected \"post\", \"patrol\", \"chaser\" or \"dog\"");
    ChaserSpec s;
    s.kind = c["kind"].Choice<Kind>({{"post", Kind::Post}, {"patrol", Kind::Patrol}, {"chaser", Kind::Chaser}, {"dog", Kind::Dog}});
    if (!c.has("at")) c.Fail("a chaser has no \"at\"; expected where it stands at the start [x, z]");
    s.place.at = c["at"].Point();
    if (c.has("facing")) s.place.facing = c["facing"].Number();
    if (s.kind == Kind::Patrol) {
      if (!c.has("route")) c.Fail("a patrol has no \"route\"; expected two or more floor points [[x, z], ...]");
      const Node r = c["route"];
      const std::size_t points = r.ArraySize("floor points");
      if (points < 2) r.Fail(fmt::format("a route of {} point(s); expected two or more floor points", points));
      for (std::size_t k = 0; k < points; ++k) s.route.push_back(r[k].Point());
    } else if (c.has("route")) {
      c["route"].Fail(fmt::format("a {} has no route; only a \"patrol\" walks one", KindName(s.kind)));
    }
    if (c.has("turns")) {
      if (s.kind != Kind::Post) c["turns"].Fail("only a \"post\" turns on the spot");
      using Turns = ChaserSpec::Turns;
      s.turns = c["turns"].Choice<Turns>({{"none", Turns::None}, {"sweep", Turns::Sweep}, {"around", Turns::Around}});
    }
    const bool sees = s.kind == Kind::Post || s.kind == Kind::Patrol;
    for (const char* key : {"vision", "angle"})
      if (c.has(key) && !sees)
        c[key].Fail(fmt::format("a {} has no cone of vision: it runs after the baby once the object is taken",
                                KindName(s.kind)));
    if (c.has("vision")) s.vision = c["vision"].Positive();
    if (c.has("angle")) s.angle = c["angle"].Positive();
    if (c.has("scale")) s.scale = c["scale"].Positive();
    s.id = c.has("id") ? c["id"].String() : fmt::format("chaser{}", i + 1);
    if (!ids.insert(s.id).second) c["id"].Fail(fmt::format("duplicate id \"{}\"; ids must be unique in a level", s.id));
    level.chasers.push_back(s);
  }
}

void ReadSetPieces(const Node& n, LevelSpec& level, std::set<std::string>& ids) {
  using Kind = SetPieceSpec::Kind;
  for (std::size_t i = 0, count = n.ArraySize("set pieces"); i < count; ++i) {
    const Node p = n[i];
    p.ExpectObject("a set piece", {"kind", "id", "at", "facing", "scale", "active"});
    if (!p.has("kind")) p.Fail("a set piece has no \"kind\"; expected \"table\", \"vase\", \"band\", \"pool\", \"explosion\" or \"otherBaby\"");
    SetPieceSpec s;
    s.kind = p["kind"].Choice<Kind>({{"table", Kind::Table}, {"vase", Kind::Vase}, {"band", Kind::Band}, {"pool", Kind::Pool},
                                     {"explosion", Kind::ExplosionForcer}, {"otherBaby", Kind::OtherBaby}});
    if (!p.has("at")) p.Fail("a set piece has no \"at\"; expected [x, z] or [x, y, z]");
    s.at = p["at"].Spot();
    if (p.has("facing")) s.facing = p["facing"].Number();
    if (p.has("scale")) s.scale = p["scale"].Size3();
    if (p.has("active")) s.active = p["active"].Bool();
    s.id = p.has("id") ? p["id"].String() : fmt::format("{}{}", KindName(s.kind), i + 1);
    if (!ids.insert(s.id).second) p["id"].Fail(fmt::format("duplicate id \"{}\"; ids must be unique in a level", s.id));
    level.setPieces.push_back(s);
  }
}

void ReadChain(const Node& n, LevelSpec& level) {
  n.ExpectObject("the chain", {"object", "start", "parent", "end"});
  for (const char* key : {"object", "parent", "end"})
    if (!n.has(key)) n.Fail(fmt::format("the chain has no \"{}\"; expected \"object\" (what the baby carries), "
                                        "\"parent\" and \"end\" (where the object is brought)", key));
  ChainSpec c;
  c.object = ReadPlace(n["object"], "the chain's object");
  if (n.has("start")) c.startSize = n["start"].Size2();
  c.parent = ReadPlace(n["parent"], "the chain's parent");
  const Node end = n["end"];
  end.ExpectObject("the chain's end", {"at", "size"});
  if (!end.has("at")) end.Fail("the chain's end has no \"at\"; expected the floor point [x, z] before the parent");
  c.endAt = end["at"].Point();
  if (end.has("size")) c.endSize = end["size"].Size2();
  level.chain = c;
}

void ReadWiring(const Node& n, LevelSpec& level, const std::set<std::string>& ids) {
  for (std::size_t i = 0, count = n.ArraySize("wires"); i < count; ++i) {
    const Node w = n[i];
    w.ExpectObject("a wire", {"on", "do"});
    if (!w.has("on") || !w.has("do"))
      w.Fail("a wire needs \"on\" (an event such as \"Steal\") and \"do\" ([{\"target\", \"component\", \"method\", \"arg\"}])");
    WireSpec spec;
    spec.on = w["on"].String();
    const Node calls = w["do"];
    for (std::size_t k = 0, m = calls.ArraySize("calls"); k < m; ++k) {
      const Node call = calls[k];
      call.ExpectObject("a call", {"target", "component", "method", "arg"});
      if (!call.has("target") || !call.has("method")) call.Fail("a call needs \"target\" (an id) and \"method\"");
      const std::string target = call["target"].String();
      call["method"].String();
      if (!ids.count(target)) call["target"].Fail(fmt::format("no set piece or chaser has the id \"{}\"", target));
    }
    spec.response = calls.j;
    level.wiring.push_back(spec);
  }
}

}  // namespace

const char* KindName(ChaserSpec::Kind kind) {
  switch (kind) {
    case ChaserSpec::Kind::Chaser: return "chaser";
    case ChaserSpec::Kind::Patrol: return "patrol";
    case ChaserSpec::Kind::Post: return "post";
    case ChaserSpec::Kind::Dog: return "dog";
  }
  return "?";
}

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

LevelSpec ParseLevel(const json& doc, const std::string& file) {
  const Node root{doc, "", file};
  root.ExpectObject("a level", {"zone", "room", "walls", "floors", "rugs", "furniture", "baby", "object", "finish", "chain",
                                "chasers", "setPieces", "wiring", "hiding", "breather", "extra"});
  LevelSpec level;
  level.file = file;
  level.name = std::filesystem::path(file).stem().string();
  if (root.has("zone")) level.zone = root["zone"].String();
  if (!root.has("room")) root.Fail("a level has no \"room\"; expected {\"min\": [x, z], \"max\": [x, z]}");
  ReadRoom(root["room"], level);
  if (root.has("walls")) {
    const Node walls = root["walls"];
    for (std::size_t i = 0, count = walls.ArraySize("walls"); i < count; ++i) {
      const Node w = walls[i];
      w.ExpectObject("a wall", {"from", "to", "thickness", "height", "doorways"});
      if (!w.has("from") || !w.has("to")) w.Fail("a wall needs \"from\" and \"to\": its ends [x, z]");
      WallSpec wall;
      wall.from = w["from"].Point();
      wall.to = w["to"].Point();
      if (glm::distance(wall.from, wall.to) < 0.05f) w["to"].Fail("a wall's ends are the same point; expected a wall of some length");
      if (w.has("thickness")) wall.thickness = w["thickness"].Positive();
      if (w.has("height")) wall.height = w["height"].Positive();
      if (w.has("doorways")) wall.doorways = ReadDoorways(w["doorways"]);
      level.walls.push_back(wall);
    }
  }
  if (root.has("floors")) level.floors = ReadPatches(root["floors"], "floor patches", true);
  if (root.has("rugs")) level.rugs = ReadPatches(root["rugs"], "rugs", false);
  if (root.has("furniture")) ReadFurniture(root["furniture"], level);
  if (!root.has("baby")) root.Fail("a level has no \"baby\"; expected where the baby starts [x, z]");
  level.baby = ReadPlace(root["baby"], "the baby");
  if (root.has("chain")) {
    for (const char* key : {"object", "finish"})
      if (root.has(key)) root[key].Fail("a chain level has no object to steal and no finish; drop this or the \"chain\"");
    ReadChain(root["chain"], level);
  } else {
    if (!root.has("object")) root.Fail("a level has no \"object\"; expected where the toy to steal lies [x, z]");
    if (!root.has("finish")) root.Fail("a level has no \"finish\"; expected where the baby brings the toy [x, z]");
    level.object = ReadPlace(root["object"], "the object");
    // The finish mat's arrow points into the room when it faces the camera.
    level.finish = ReadPlace(root["finish"], "the finish", 180);
  }
  std::set<std::string> ids;
  if (root.has("chasers")) ReadChasers(root["chasers"], level, ids);
  if (root.has("setPieces")) ReadSetPieces(root["setPieces"], level, ids);
  if (root.has("wiring")) ReadWiring(root["wiring"], level, ids);
  if (root.has("hiding")) level.hiding = root["hiding"].Bool();
  if (root.has("breather")) level.breather = root["breather"].Bool();
  if (root.has("extra")) {
    root["extra"].ArraySize("scene objects");
    level.extra = doc["extra"];
  }
  // Everything the baby must reach lies on the room's floor.
  const auto inside = [&](const engine::Vector2& p) {
    return p.x >= level.roomMin.x && p.x <= level.roomMax.x && p.y >= level.roomMin.y && p.y <= level.roomMax.y;
  };
  const auto checkInside = [&](const Node& n, const engine::Vector2& p, const char* what) {
    if (!inside(p))
      n.Fail(fmt::format("{} at ({}, {}) lies outside the room ({}, {})..({}, {})", what, p.x, p.y, level.roomMin.x,
                         level.roomMin.y, level.roomMax.x, level.roomMax.y));
  };
  checkInside(root["baby"], level.baby.at, "the baby");
  if (level.object) checkInside(root["object"], level.object->at, "the object");
  if (level.finish) checkInside(root["finish"], level.finish->at, "the finish");
  for (std::size_t i = 0; i < level.chasers.size(); ++i) {
    checkInside(root["chasers"][i], level.chasers[i].place.at, "the chaser");
    for (std::size_t k = 0; k < level.chasers[i].route.size(); ++k)
      checkInside(root["chasers"][i]["route"][k], level.chasers[i].route[k], "the route's point");
  }
  return level;
}

LevelSpec LoadLevel(const std::filesystem::path& file) {
  // The content's reader: a folder, an unreadable file, bad JSON or nesting past the
  // content's limit is one error naming the file.
  return ParseLevel(engine::ReadJsonFile(file), file.string());
}

}  // namespace levels
