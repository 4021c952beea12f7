#pragma once
// A level as a designer writes it: content/levels/Level{N}.json, one short file. The
// level builder turns it into the scene the game loads (content/scenes/Level{N}.json) and
// the level's asset (content/assets/levels/Level{N}.json). Points on the floor are [x, z];
// facings are yaw degrees (0 faces +z, 90 faces +x).
//
//   {"zone": "living",                          look of floor, walls, rugs and light
//    "room": {"min": [-7, -8], "max": [7, 10],  the floor the walls stand round
//             "doorways": [{"wall": "north", "at": [2, 10], "width": 1.6}]},
//    "walls": [{"from": [0, 2], "to": [7, 2], "doorways": [{"at": [3, 2], "width": 1.8}]}],
//    "floors": [{"material": "materials/Tiles", "at": [0, 5], "size": [14, 10]}],
//    "rugs": [{"at": [-1.5, 2], "size": [6, 5]}],
//    "furniture": [{"prefab": "BlockSofa", "at": [-4.5, 8.6], "facing": 0, "size": [4.5, 1.8, 1.6]}],
//    "baby": [0, -6],
//    "object": [4, 7],                          the toy to steal (or "chain" below)
//    "finish": {"at": [-4, -6], "facing": 180},
//    "chasers": [{"kind": "patrol", "at": [5, 3], "facing": -90, "route": [[-5, 3], [5, 3]], "vision": 6},
//                {"kind": "post", "at": [0, 6], "facing": 135, "turns": "sweep"},
//                {"kind": "dog", "at": [1, 4]}],
//    "setPieces": [{"kind": "table", "at": [5.2, -1], "facing": 90}, {"kind": "vase", "id": "vase", ...}],
//    "wiring": [{"on": "Steal", "do": [{"target": "band", "method": "SetActive", "arg": true}]}],
//    "hiding": true,
//    "extra": [ ...scene objects written as in a scene file... ]}
//
// Reading stops at the first fault with a message naming the file, the JSON path and what
// was expected.
#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.hpp"

namespace levels {

// Each struct's fields are declared once, with their ranges, in its reflection entry in
// level_file.cpp; the content reader reads them, and ParseLevel then checks what one field
// says about another.
struct Doorway {
  engine::Vector2 at{0};  // the gap's middle: the point of the wall nearest to it
  float width = 1.6f;
};

struct RoomDoorway : Doorway {
  enum class Wall { North, West, East, South };
  Wall wall = Wall::North;
};

struct Room {
  engine::Vector2 min{0}, max{0};  // the floor's corners
  float wallHeight = 3.0f;
  std::vector<RoomDoorway> doorways;
};

struct WallSpec {
  engine::Vector2 from{0}, to{0};
  float thickness = 0.4f;
  float height = 3.0f;
  std::vector<Doorway> doorways;
  bool visible = true;  // the builder's: the room's south wall has no look
};

struct Patch {  // a floor patch or a rug
  std::string material;
  engine::Vector2 at{0}, size{1};
};

struct FurnitureSpec {
  std::string prefab;  // a prefab under prefabs/furniture/ or prefabs/, or a shape of the builder: Block, BlockSofa
  std::string name;
  engine::Vector2 at{0};
  float facing = 0;
  std::optional<engine::Vector3> size;   // Block and BlockSofa: width, height, depth in metres
  std::optional<engine::Vector3> scale;  // a prefab: its scale
  std::string material;                  // Block and BlockSofa
};

// A bare point [x, z] or {"at": [x, z], "facing": degrees}.
struct Place {
  engine::Vector2 at{0};
  float facing = 0;
};

// [x, z] on the floor, or [x, y, z] for one that stands on furniture.
struct PieceSpot : engine::Vector3 {
  using engine::Vector3::Vector3;
};

struct ChaserSpec {
  enum class Kind { Chaser, Patrol, Post, Dog };
  enum class Turns { None, Sweep, Around };
  Kind kind = Kind::Post;
  std::string id;
  engine::Vector2 at{0};  // where it stands at the start
  float facing = 0;
  std::vector<engine::Vector2> route;  // patrol
  Turns turns = Turns::Sweep;          // post: looks to and fro, all round, or only ahead
  std::optional<float> vision;         // cone radius in metres
  std::optional<float> angle;          // cone angle in degrees
  std::optional<float> scale;
};

struct SetPieceSpec {
  enum class Kind { Table, Vase, Band, Pool, ExplosionForcer, OtherBaby };
  Kind kind = Kind::Table;
  std::string id;
  PieceSpot at{0.0f};
  float facing = 0;
  std::optional<engine::Vector3> scale;
  bool active = true;
};

struct ChainEnd {  // where the object is brought, before the parent
  engine::Vector2 at{0}, size{2.0f, 1.2f};
};

struct ChainSpec {  // the bucket the baby carries to a parent who then collapses
  Place object;
  engine::Vector2 start{1.4f};  // the size of the pick-up area round the object
  Place parent;
  ChainEnd end;
};

struct WireCall {  // one call of a hook, as a scene writes it
  std::string target;  // a set piece's or chaser's id
  std::optional<std::string> component;
  std::string method;
  std::optional<nlohmann::json> arg;
};

struct WireSpec {
  std::string on;  // event asset name under assets/events
  std::vector<WireCall> calls;  // "do" in the file
};

struct LevelSpec {
  std::string file;  // where it was read, for messages
  std::string name;  // Level{N}
  std::string zone = "living";
  Room room;
  std::vector<WallSpec> walls;  // the room's walls first (north, west, east, south), then the file's
  std::vector<Patch> floors;
  std::vector<Patch> rugs;
  std::vector<FurnitureSpec> furniture;
  Place baby;
  std::optional<Place> object;
  std::optional<Place> finish;
  std::optional<ChainSpec> chain;
  std::vector<ChaserSpec> chasers;
  std::vector<SetPieceSpec> setPieces;
  std::vector<WireSpec> wiring;
  bool hiding = false;
  bool breather = false;  // a deliberately easy level: a straight run may win it
  std::vector<nlohmann::json> extra;  // scene objects written as in a scene file
};

// The hook list of a wire, as a scene writes it.
nlohmann::json ResponseJson(const WireSpec& wire);

// Throws engine::ContentError naming `file` and the JSON path.
LevelSpec ParseLevel(const nlohmann::json& doc, const std::string& file);
LevelSpec LoadLevel(const std::filesystem::path& file);

const char* KindName(ChaserSpec::Kind kind);
const char* KindName(SetPieceSpec::Kind kind);

}  // namespace levels
